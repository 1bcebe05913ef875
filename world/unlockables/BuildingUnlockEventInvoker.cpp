/*
 * Attaches to the unlockable's runtime callback list in Awake and detaches in OnDestroy, with the
 * listener handle kept in between.
 */
#include "world/unlockables/BuildingUnlockEventInvoker.h"

void BuildingUnlockEventInvoker::Awake() {
    if (_event && _unlockableObject) _listener = _unlockableObject->OnUnlocked_Runtime.AddListener([this] { RaiseEvent(); });
}

void BuildingUnlockEventInvoker::OnDestroy() {
    // The unlockable may be gone before this component, so the reference is resolved again.
    if (UnlockableObject* target = _unlockableObject.get()) target->OnUnlocked_Runtime.RemoveListener(_listener);
}

void BuildingUnlockEventInvoker::RaiseEvent() {
    if (_event) _event->Raise();
}
