#include "core/events/GameEvent.h"

void GameEventListener::OnEnable() {
    if (!Event) return;
    _subscribedTo = Event;
    _handle = Event->Raised.Subscribe([this] { Response.Invoke(); });
}

void GameEventListener::OnDisable() {
    // Assets live for the whole run, so the channel subscribed to is still there.
    if (_subscribedTo) _subscribedTo->Raised.Unsubscribe(_handle);
    _subscribedTo = nullptr;
}
