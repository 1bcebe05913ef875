#include "player/payspots/ResourceCollectorObjectUnlocker.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "world/unlockables/UnlockableManager.h"

void ResourceCollectorObjectUnlocker::Load() {
    _collector = GetComponent<IValueCollector>();
    if (!_collector) {
        ZanthLogger::LogError("ResourceCollectorObjectUnlocker on " + gameObject().name() + " has no collector", this);
        return;
    }
    // A restored completion still to be raised unlocks through the event
    // below; unlocking here as well would raise the unlock twice.
    if (_collector->IsCollected() && !_collector->IsCollectCompletedEventPending() &&
        !UnlockableManager::IsObjectUnlocked(_unlockableId))
        Unlock();
    _completed = _collector->OnCollectCompleted().Subscribe([this] { Unlock(); });
}

void ResourceCollectorObjectUnlocker::OnDestroy() {
    if (_collector) _collector->OnCollectCompleted().Unsubscribe(_completed);
}

void ResourceCollectorObjectUnlocker::Unlock() { UnlockableManager::UnlockObject(_unlockableId); }
