/*
 * Each lifecycle hook compares its own moment with the chosen mode and calls the derived class's
 * subscribe or unsubscribe method on a match. A derived class overriding a hook must call the base
 * version too.
 */
#include "core/events/BaseEventListener.h"

void BaseEventListener::Awake() {
    if (_subscribeMethod == EventSubscribeMethod::AwakeDestroy) SubscribeToEvents();
}

void BaseEventListener::OnEnable() {
    if (_subscribeMethod == EventSubscribeMethod::EnableDisable) SubscribeToEvents();
}

void BaseEventListener::Start() {
    if (_subscribeMethod == EventSubscribeMethod::StartDestroy) SubscribeToEvents();
}

void BaseEventListener::OnDisable() {
    if (_subscribeMethod == EventSubscribeMethod::EnableDisable) UnsubscribeToEvents();
}

void BaseEventListener::OnDestroy() {
    // Serves both AwakeDestroy and StartDestroy. Implementations should accept a call without an
    // earlier subscribe, as when the object dies before Start.
    if (_subscribeMethod != EventSubscribeMethod::EnableDisable) UnsubscribeToEvents();
}
