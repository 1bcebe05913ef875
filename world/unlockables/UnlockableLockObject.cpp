/*
 * Follows two guids: the base class handles the one that shows the object, while this class
 * watches the one that removes it and lets removal win.
 */
#include "world/unlockables/UnlockableLockObject.h"

#include "world/unlockables/UnlockableManager.h"

void UnlockableLockObject::Load() {
    if (UnlockableManager::IsObjectUnlocked(_lockedUnlockableId)) {
        _removed = true;
        HandleObjectActivation(false);
        return;
    }
    // Subscribing before the base load means an unlock triggered by the base's load callbacks
    // still reaches RemoveLock.
    SubscribeWhileAlive(_lockedUnlockableId, &UnlockableLockObject::RemoveLock);
    UnlockableObject::Load();
}

void UnlockableLockObject::ApplyUnlockedState() {
    // The subscription to its own guid stays active after removal, so a later unlock still arrives
    // here and must be ignored.
    if (_removed) return;
    UnlockableObject::ApplyUnlockedState();
}

void UnlockableLockObject::RemoveLock() {
    _removed = true;
    HandleObjectActivation(false);
}
