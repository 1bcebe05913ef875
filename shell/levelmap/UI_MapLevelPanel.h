#pragma once
// A level's panel on the map: its title, and for levels that may be played a
// button that loads the level.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

class UI_MapLevelPanel : public engine::Behaviour {
public:
    // Remembers the level, titles the panel with it and shows it.
    virtual void Open(int level);
    virtual void Close();
    void SetLevelText(int level);
    int Level() const { return _level; }

    static void Reflect(engine::TypeBuilder<UI_MapLevelPanel>& t) {
        t.Field("_levelTextFormat", &UI_MapLevelPanel::_levelTextFormat)
            .Field("_levelText", &UI_MapLevelPanel::_levelText)
            .Field("_panel", &UI_MapLevelPanel::_panel)
            .Method("Close", &UI_MapLevelPanel::Close);
    }

protected:
    std::string _levelTextFormat = "Level {0}";
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::GameObject> _panel;
    int _level = 0;
};

// A level already opened: entering loads it.
class UI_EnterableMapLevelPanel : public UI_MapLevelPanel {
public:
    void EnterLevel();
    static void Reflect(engine::TypeBuilder<UI_EnterableMapLevelPanel>& t) {
        t.Base<UI_MapLevelPanel>().Method("EnterLevel", &UI_EnterableMapLevelPanel::EnterLevel);
    }
};

// A level unlocked but never opened: opening loads it.
class UI_OpenableMapLevelPanel : public UI_MapLevelPanel {
public:
    void OpenLevel();
    static void Reflect(engine::TypeBuilder<UI_OpenableMapLevelPanel>& t) {
        t.Base<UI_MapLevelPanel>().Method("OpenLevel", &UI_OpenableMapLevelPanel::OpenLevel);
    }
};
