/*
 * A relay here overrides one lifecycle hook, or two in EnabledDisabledEvent, and invokes a
 * callback list that Reflect exposes under a text name. PlayableEvent has no hook and fires only
 * through Play. The classes keep no state besides their lists, so nothing remembers whether a
 * moment has already been announced.
 */
#pragma once
// Components that forward an object's lifecycle moments to designer-wired
// callback lists: creation, first frame, enabling, disabling, destruction,
// and an explicit (optionally delayed) Play.
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/TypeRegistry.h"

// Fires from Awake, ahead of the object's own Start, so its callbacks should not count on anything
// that is set up in a Start.
class CreatedEvent : public engine::Behaviour {
public:
    void Awake() override { Event.Invoke(); }
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<CreatedEvent>& t) { t.Field("Event", &CreatedEvent::Event); }
};

// Start comes later than Awake, which suits callbacks that need what this object's components
// prepare in Awake.
class FirstFrameEvent : public engine::Behaviour {
public:
    void Start() override { Event.Invoke(); }
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<FirstFrameEvent>& t) { t.Field("Event", &FirstFrameEvent::Event); }
};

// Fires again at each re-enabling, unlike the two classes above.
class EnabledEvent : public engine::Behaviour {
public:
    void OnEnable() override { Event.Invoke(); }
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<EnabledEvent>& t) { t.Field("Event", &EnabledEvent::Event); }
};

class DisabledEvent : public engine::Behaviour {
public:
    void OnDisable() override { Event.Invoke(); }
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<DisabledEvent>& t) { t.Field("Event", &DisabledEvent::Event); }
};

// The list is a member of the dying component, but is still usable: OnDestroy runs before the C++
// destructor.
class DestroyedEvent : public engine::Behaviour {
public:
    void OnDestroy() override { Event.Invoke(); }
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<DestroyedEvent>& t) { t.Field("Event", &DestroyedEvent::Event); }
};

// Keeps opposite responses side by side in one component. The two lists are independent, and
// nothing checks that one undoes the other.
class EnabledDisabledEvent : public engine::Behaviour {
public:
    void OnEnable() override { EnableEvent.Invoke(); }
    void OnDisable() override { DisableEvent.Invoke(); }
    engine::CallbackList<> EnableEvent;
    engine::CallbackList<> DisableEvent;
    static void Reflect(engine::TypeBuilder<EnabledDisabledEvent>& t) {
        t.Field("EnableEvent", &EnabledDisabledEvent::EnableEvent).Field("DisableEvent", &EnabledDisabledEvent::DisableEvent);
    }
};

class PlayableEvent : public engine::Behaviour {
public:
    void Play() { Event.Invoke(); }
    // Plays after `delay` seconds of scaled time, unless this object is deactivated first.
    void PlayDelayed(float delay);
    engine::CallbackList<> Event;
    static void Reflect(engine::TypeBuilder<PlayableEvent>& t) {
        // Play and PlayDelayed are reflected as methods next to the field, so they can be reached
        // by name.
        t.Field("Event", &PlayableEvent::Event)
            .Method("Play", &PlayableEvent::Play)
            .Method("PlayDelayed", &PlayableEvent::PlayDelayed);
    }
};
