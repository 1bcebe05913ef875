/*
 * Ties a build site's completion to one unlockable id, with two paths into Unlock: the site's
 * CollectCompleted event during play, and a check of the saved amounts in Load.
 */
#include "player/buildsites/MultiResourceCollectorObjectUnlocker.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "world/unlockables/UnlockableManager.h"

void MultiResourceCollectorObjectUnlocker::Awake() {
    if (!_collector) _collector = engine::Ref<MultiResourceCollector>(GetComponent<MultiResourceCollector>());
    if (MultiResourceCollector* collector = _collector.get())
        _completed = collector->CollectCompleted.Subscribe([this] { Unlock(); });
    else
        ZanthLogger::LogError("Build site unlocker on '" + gameObject().name() + "' has no build site", this);
}

void MultiResourceCollectorObjectUnlocker::OnDestroy() {
    if (MultiResourceCollector* collector = _collector.get()) collector->CollectCompleted.Unsubscribe(_completed);
}

// Load may run before Awake has filled _collector, so it looks the site up itself if needed. The
// site's own Load must come first, because IsAllCollected reads the saved amounts; an object
// already unlocked is not unlocked again.
void MultiResourceCollectorObjectUnlocker::Load() {
    MultiResourceCollector* collector = _collector ? _collector.get() : GetComponent<MultiResourceCollector>();
    if (!collector || !UnlockableManager::HasInstance()) return;
    collector->Load();
    if (collector->IsAllCollected() && !UnlockableManager::IsObjectUnlocked(_unlockableId)) Unlock();
}

void MultiResourceCollectorObjectUnlocker::Unlock() {
    if (!UnlockableManager::HasInstance()) {
        ZanthLogger::LogError("Build site unlocker on '" + gameObject().name() + "' found no UnlockableManager", this);
        return;
    }
    UnlockableManager::UnlockObject(_unlockableId);
}
