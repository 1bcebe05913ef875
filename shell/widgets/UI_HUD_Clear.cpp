/*
 * Listens while enabled: OnEnable stores the handles that OnDisable needs to unsubscribe.
 */
#include "shell/widgets/UI_HUD_Clear.h"

#include "engine/core/GameObject.h"

void UI_HUD_Clear::OnEnable() {
    if (!_panelOpenEventSO) return;
    // Remembered so that OnDisable leaves this same event even if the field is changed meanwhile.
    _subscribedTo = _panelOpenEventSO;
    _openHandle = _subscribedTo->OnOpen.Subscribe([this] { Play(_disappearControllers); });
    _closeHandle = _subscribedTo->OnClose.Subscribe([this] { Play(_appearControllers); });
}

void UI_HUD_Clear::OnDisable() {
    if (!_subscribedTo) return;
    _subscribedTo->OnOpen.Unsubscribe(_openHandle);
    _subscribedTo->OnClose.Unsubscribe(_closeHandle);
    // Makes a repeated OnDisable do nothing.
    _subscribedTo = nullptr;
}

void UI_HUD_Clear::Play(const std::vector<engine::Ref<UIFXController>>& controllers) {
    for (const engine::Ref<UIFXController>& controller : controllers)
        if (controller && controller->isActiveAndEnabled()) controller->Animate();
}
