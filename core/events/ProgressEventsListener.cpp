/*
 * Resolves the configured object to a progress source once, in Awake, and relays its four events
 * to the callback lists while subscribed. BaseEventListener decides when the two subscription
 * methods run. The raw interface pointer cannot tell that its object is gone, so an owner
 * reference is kept beside it and checked before use.
 */
#include "core/events/ProgressEventsListener.h"

#include "engine/core/GameObject.h"

void ProgressEventsListener::Awake() {
    engine::Object* object = _progressEventsObject.get();
    // A dynamic_cast of null gives null, so an empty reference passes through both attempts and
    // leaves no source.
    _progressEvents = dynamic_cast<IProgressEvents*>(object);
    if (!_progressEvents)
        if (auto* go = dynamic_cast<engine::GameObject*>(object)) _progressEvents = go->GetComponent<IProgressEvents>();
    // Casts sideways from the interface to the engine object behind it. If there is none, the
    // owner stays null and SubscribeToEvents does nothing.
    _progressEventsOwner.Reset(dynamic_cast<engine::Object*>(_progressEvents));
    // Must come last: in AwakeDestroy mode the base subscribes during this call and needs the
    // source resolved.
    BaseEventListener::Awake();
}

void ProgressEventsListener::SubscribeToEvents() {
    // The _subscribed check keeps a repeated call from overwriting handles that are still needed
    // to unsubscribe.
    if (!_progressEvents || !_progressEventsOwner || _subscribed) return;
    _subscribed = true;
    _began = _progressEvents->ProgressBegan().Subscribe([this] { OnProgressBegin.Invoke(); });
    _completed = _progressEvents->ProgressCompleted().Subscribe([this] { OnProgressComplete.Invoke(); });
    _changed = _progressEvents->ProgressChanged().Subscribe([this](float p) { OnProgressChange.Invoke(p); });
    _cancelled = _progressEvents->ProgressCancelled().Subscribe([this](float p) { OnProgressCancel.Invoke(p); });
}

void ProgressEventsListener::UnsubscribeToEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    // A source destroyed first took its events, and our handlers, with it.
    if (!_progressEventsOwner) return;
    _progressEvents->ProgressBegan().Unsubscribe(_began);
    _progressEvents->ProgressCompleted().Unsubscribe(_completed);
    _progressEvents->ProgressChanged().Unsubscribe(_changed);
    _progressEvents->ProgressCancelled().Unsubscribe(_cancelled);
}
