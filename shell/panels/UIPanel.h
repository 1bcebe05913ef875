#pragma once
// A full-screen panel that opens through the one-at-a-time queue (UIManager):
// it asks to open, waits its turn, and is shown when no other queued panel
// is open. It closes by raising the close event of its OpenCloseEventSO.
#include "core/events/OpenCloseEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class UIPanel : public engine::Behaviour {
public:
    int Priority() const { return _priority; }
    engine::GameObject* Panel() const { return _panel.get(); }
    OpenCloseEventSO* OpenCloseEvent() const { return _openCloseEvent; }

    // Asks the queue to open this panel.
    void RequestOpen() { OpenRequested.Raise(this); }

    // The creation step: registers with the queue.
    void Awake() override;
    // The destruction step: leaves the queue.
    void OnDestroy() override;

    engine::Event<UIPanel*> OpenRequested;

    // Editor data set from code (tests, tools).
    void SetPanel(engine::GameObject* panel) { _panel.Reset(panel); }
    void SetOpenCloseEvent(OpenCloseEventSO* e) { _openCloseEvent = e; }

    static void Reflect(engine::TypeBuilder<UIPanel>& t) {
        t.Field("_priority", &UIPanel::_priority)
            .Field("_panel", &UIPanel::_panel)
            .Field("_openCloseEvent", &UIPanel::_openCloseEvent)
            .Method("RequestOpen", &UIPanel::RequestOpen);
    }

protected:
    UIPanel() = default;

private:
    // Editor-set; the queue serves panels in the order they asked, whatever this says.
    int _priority = 0;
    engine::Ref<engine::GameObject> _panel;
    OpenCloseEventSO* _openCloseEvent = nullptr;
};

// A queued panel with no behaviour of its own: what a menu uses until it
// has a panel class of its own.
class UI_QueuedPanel : public UIPanel {
public:
    static void Reflect(engine::TypeBuilder<UI_QueuedPanel>& t) { t.Base<UIPanel>("UIPanel"); }
};
