#pragma once
// Clears the HUD while a full-screen panel is open: its disappear effects
// play when the panel opens, its appear effects when it closes.
#include <vector>

#include "core/events/OpenCloseEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "shell/uifx/UIFXController.h"

class UI_HUD_Clear : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_HUD_Clear>& t) {
        t.Field("_panelOpenEventSO", &UI_HUD_Clear::_panelOpenEventSO)
            .Field("_disappearControllers", &UI_HUD_Clear::_disappearControllers)
            .Field("_appearControllers", &UI_HUD_Clear::_appearControllers);
    }

private:
    static void Play(const std::vector<engine::Ref<UIFXController>>& controllers);

    OpenCloseEventSO* _panelOpenEventSO = nullptr;
    std::vector<engine::Ref<UIFXController>> _disappearControllers;
    std::vector<engine::Ref<UIFXController>> _appearControllers;
    OpenCloseEventSO* _subscribedTo = nullptr;
    engine::EventHandle _openHandle;
    engine::EventHandle _closeHandle;
};
