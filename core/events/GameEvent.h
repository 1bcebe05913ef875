#pragma once
// An event channel without payload, shared as a data asset so that objects
// of different scenes meet through it, and the listener component that
// turns it into a designer-wired callback list while enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class GameEvent : public engine::DataAsset {
public:
    void Raise() { Raised.Raise(); }

    engine::Event<> Raised;

    static void Reflect(engine::TypeBuilder<GameEvent>& t) { t.Method("Raise", &GameEvent::Raise); }
};

class GameEventListener : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    GameEvent* Event = nullptr;
    engine::CallbackList<> Response;

    static void Reflect(engine::TypeBuilder<GameEventListener>& t) {
        t.Field("Event", &GameEventListener::Event).Field("Response", &GameEventListener::Response);
    }

private:
    GameEvent* _subscribedTo = nullptr;
    engine::EventHandle _handle;
};
