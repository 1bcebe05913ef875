#pragma once
// The queue of full-screen panels: panels open one at a time, in the order
// they asked; closing the open one opens the next. The queue activates a
// panel's object when it opens and never deactivates it (its close event does).
#include <deque>
#include <vector>

#include "core/events/OpenCloseEvent.h"
#include "core/services/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "shell/panels/UIPanel.h"

class UIManager : public Singleton<UIManager> {
public:
    // True while a panel is open and that panel's event is `e`.
    bool IsPanelOpen(const OpenCloseEventSO* e) const;
    UIPanel* CurrentPanel() const { return _currentUI.get(); }
    bool IsQueued(const UIPanel* panel) const;
    bool IsRegistered(const UIPanel* panel) const;

    // Called by the panels themselves; a panel registered twice is ignored.
    void Register(UIPanel* panel);
    // Leaves the registry and the queue; an open panel that leaves opens the next.
    void Unregister(UIPanel* panel);

    void OnDestroy() override;

    engine::Event<UIPanel*> PanelOpened;
    engine::Event<UIPanel*> PanelClosed;

    static void Reflect(engine::TypeBuilder<UIManager>& t) {
        t.Base<Singleton<UIManager>>("Singleton<UIManager>").Order(-220);
    }

private:
    struct Registration {
        engine::Ref<UIPanel> panel;
        const UIPanel* key = nullptr;  // the panel's address, to find it even once it is gone
        OpenCloseEventSO* closeEvent = nullptr;
        engine::EventHandle openRequested;
        engine::EventHandle closed;
    };

    void OnOpenRequested(UIPanel* panel);
    void OnPanelClosed(const UIPanel* panel);
    void OpenHead();
    void RemoveFromQueue(const UIPanel* panel);
    void DropRegistration(Registration& registration);

    std::vector<Registration> _uis;
    std::deque<engine::Ref<UIPanel>> _uiQueue;
    engine::Ref<UIPanel> _currentUI;
};
