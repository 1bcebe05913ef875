#pragma once
// One level on the map: marks whether it is the level being played, the next
// one, one that may be entered or one that may be opened, from the active
// level and the highest level unlocked; its marks' buttons open the matching panel.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class UI_MapPanel;

class UI_MapLevelButton : public engine::Behaviour {
public:
    void Init(UI_MapPanel* panel) { _mapPanel.Reset(panel); }
    void OnEnable() override { Refresh(); }
    void Refresh();

    bool IsOpened() const { return t_isOpened; }
    bool IsImplemented() const { return t_isImplemented; }
    bool IsActive() const;
    bool IsUpcoming() const;
    bool IsUnlocked() const;
    int Level() const { return _level; }

    void OnActiveLevelClick();
    void OnUpcomingLevelClick();
    void OnEnterableLevelClick();
    void OnOpenableLevelClick();
    // Load the level at once, without its panel.
    void Temp_OnActiveLevelClick();
    void Temp_OnEntreableLevelClick();

    static void Reflect(engine::TypeBuilder<UI_MapLevelButton>& t);

private:
    bool t_isOpened = false;
    bool t_isImplemented = false;
    int _level = 1;
    engine::Ref<engine::GameObject> _activeLevelIndicator;
    engine::Ref<engine::GameObject> _upcomingLevelIndicator;
    engine::Ref<engine::GameObject> _enterableLevelIndicator;
    engine::Ref<engine::GameObject> _openableLevelIndicator;
    engine::Ref<engine::GameObject> _stateShapeObject;
    engine::Ref<UI_MapPanel> _mapPanel;
};
