#pragma once
// The blindfold's event channel: Raise starts the fade to cover, and
// RaisedOnBlind comes the moment the screen is fully covered (a scene swap
// or a teleport hides behind it).
#include "core/events/GameEvent.h"
#include "engine/core/Event.h"

class BlindFoldGameEvent : public GameEvent {
public:
    void RaiseOnBlind() {
        if (!RaisedOnBlind.empty()) RaisedOnBlind.Raise();
    }

    engine::Event<> RaisedOnBlind;

    static void Reflect(engine::TypeBuilder<BlindFoldGameEvent>& t) {
        t.Base<GameEvent>("GameEvent").Method("RaiseOnBlind", &BlindFoldGameEvent::RaiseOnBlind);
    }
};
