/*
 * Runs the panel queue from events: a panel's OpenRequested adds it to the back, and its close
 * event removes it. The open panel stays at the front of the queue until it closes, so _currentUI
 * and the front entry name the same panel. OpenHead is the one place that opens a panel, and it
 * runs after each request and each time the open panel leaves.
 */
#include "shell/panels/UIManager.h"

#include <algorithm>

namespace {
// Compares addresses only, so an entry can be matched even when its panel is gone.
bool Same(const engine::Ref<UIPanel>& ref, const UIPanel* panel) { return ref.getUnchecked() == panel; }
}  // namespace

bool UIManager::IsPanelOpen(const OpenCloseEventSO* e) const {
    const UIPanel* current = _currentUI.get();
    return current && current->OpenCloseEvent() == e;
}

bool UIManager::IsQueued(const UIPanel* panel) const {
    return std::any_of(_uiQueue.begin(), _uiQueue.end(), [&](const auto& ref) { return Same(ref, panel); });
}

bool UIManager::IsRegistered(const UIPanel* panel) const {
    return std::any_of(_uis.begin(), _uis.end(), [&](const Registration& r) { return r.key == panel; });
}

void UIManager::Register(UIPanel* panel) {
    if (!panel || IsRegistered(panel)) return;
    Registration& r = _uis.emplace_back();
    r.panel.Reset(panel);
    r.key = panel;
    r.openRequested = panel->OpenRequested.Subscribe([this](UIPanel* asking) { OnOpenRequested(asking); });
    // Kept here so that DropRegistration unsubscribes from this same event even if the panel is
    // given another one later.
    r.closeEvent = panel->OpenCloseEvent();
    // Each panel's close handler knows its panel, so a close event acts only
    // for the panel whose event it is.
    if (r.closeEvent) r.closed = r.closeEvent->OnClose.Subscribe([this, panel] { OnPanelClosed(panel); });
}

void UIManager::Unregister(UIPanel* panel) {
    auto it = std::find_if(_uis.begin(), _uis.end(), [&](const Registration& r) { return r.key == panel; });
    if (it == _uis.end()) return;
    DropRegistration(*it);
    _uis.erase(it);

    const bool wasOpen = Same(_currentUI, panel);
    RemoveFromQueue(panel);
    if (!wasOpen) return;
    // Cleared before the event is raised, because OpenHead does nothing while a panel is current.
    _currentUI.Reset();
    PanelClosed.Raise(panel);
    OpenHead();
}

void UIManager::OnDestroy() {
    // The close events are assets that outlive this manager.
    for (Registration& r : _uis) DropRegistration(r);
    _uis.clear();
    _uiQueue.clear();
    _currentUI.Reset();
}

void UIManager::DropRegistration(Registration& r) {
    // OpenRequested is a member of the panel, so when the panel is gone there is nothing left to
    // unsubscribe from.
    if (UIPanel* live = r.panel.get()) live->OpenRequested.Unsubscribe(r.openRequested);
    if (r.closeEvent) r.closeEvent->OnClose.Unsubscribe(r.closed);
}

void UIManager::OnOpenRequested(UIPanel* panel) {
    // The open panel is still in the queue, so asking again while open or waiting changes nothing.
    if (!panel || IsQueued(panel)) return;
    _uiQueue.emplace_back(panel);
    OpenHead();
}

void UIManager::OnPanelClosed(const UIPanel* panel) {
    if (Same(_currentUI, panel)) {
        UIPanel* closed = _currentUI.get();
        // With A open and B waiting the queue is [A, B]; closing A leaves [B], and OpenHead then
        // opens B.
        _uiQueue.pop_front();
        _currentUI.Reset();
        // A listener that requests a panel here may already open one; the OpenHead below then
        // returns at once.
        PanelClosed.Raise(closed);
        OpenHead();
        return;
    }
    // A panel still waiting gives up its turn; the open one stays open.
    RemoveFromQueue(panel);
}

void UIManager::RemoveFromQueue(const UIPanel* panel) {
    std::erase_if(_uiQueue, [&](const auto& ref) { return Same(ref, panel); });
}

void UIManager::OpenHead() {
    if (_currentUI) return;
    // A panel that went with its scene without leaving is never opened.
    while (!_uiQueue.empty() && (!_uiQueue.front() || _uiQueue.front()->IsMarkedForDestroy())) _uiQueue.pop_front();
    if (_uiQueue.empty()) return;
    _currentUI = _uiQueue.front();
    UIPanel* opened = _currentUI.get();
    // Activated before PanelOpened is raised, so listeners find the panel's object already
    // switched on.
    if (engine::GameObject* object = opened->Panel()) object->SetActive(true);
    PanelOpened.Raise(opened);
}
