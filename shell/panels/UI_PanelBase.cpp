/*
 * Shows and hides a panel's object from its open and close events, subscribed between OnEnable and
 * OnDisable.
 */
#include "shell/panels/UI_PanelBase.h"

void UI_PanelBase::SetActivePanel(bool active) {
    if (engine::GameObject* panel = _panel.get()) panel->SetActive(active);
}

void UI_PanelBase::OnEnable() {
    if (!_openCloseEvent) return;
    // Remembered so OnDisable unsubscribes from this event even if _openCloseEvent has changed
    // since.
    _subscribedTo = _openCloseEvent;
    _openHandle = _subscribedTo->OnOpen.Subscribe([this] { OnOpenPanel(); });
    _closeHandle = _subscribedTo->OnClose.Subscribe([this] { OnClosePanel(); });
}

void UI_PanelBase::OnDisable() {
    if (!_subscribedTo) return;
    _subscribedTo->OnOpen.Unsubscribe(_openHandle);
    _subscribedTo->OnClose.Unsubscribe(_closeHandle);
    _subscribedTo = nullptr;
}
