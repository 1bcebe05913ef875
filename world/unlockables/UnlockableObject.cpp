/*
 * Load applies the guid's current state and, if it is locked, subscribes for the later unlock.
 * Both routes meet in SetUnlockState, which switches the objects and then invokes the callback
 * list for loading or for play. Subscriptions are stored with their guid because unsubscribing
 * needs both, and they are released in OnDestroy.
 */
#include "world/unlockables/UnlockableObject.h"

#include "world/unlockables/UnlockableManager.h"

void UnlockableObject::Load() {
    const bool unlocked = UnlockableManager::IsObjectUnlocked(_unlockableId);
    SetUnlockState(unlocked, /*loaded=*/true);
    // An unlocked guid does not raise its event again, so there is nothing left to wait for.
    if (!unlocked) SubscribeWhileAlive(_unlockableId, &UnlockableObject::ApplyUnlockedState);
}

void UnlockableObject::ApplyUnlockedState() { SetUnlockState(true, /*loaded=*/false); }

void UnlockableObject::SetUnlockState(bool unlockState, bool loaded) {
    // Objects are switched first, so the callbacks find the scene already in its new state.
    HandleObjectActivation(unlockState);
    if (!unlockState) return;
    if (loaded) OnUnlocked_Loaded.Invoke();
    else OnUnlocked_Runtime.Invoke();
}

// Unlocking applies both lists in full. The locked state reverses a list only if its invert flag
// is set; otherwise those objects keep the state they have. Empty references are skipped.
void UnlockableObject::HandleObjectActivation(bool unlockState) {
    auto setAll = [](const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
        for (const auto& object : objects)
            if (object) object->SetActive(active);
    };
    if (unlockState) {
        if (_activateSelf) gameObject().SetActive(true);
        setAll(_objectsToActivate, true);
        setAll(_objectsToDeactivate, false);
        return;
    }
    if (_invertActivateActions) {
        if (_activateSelf) gameObject().SetActive(false);
        setAll(_objectsToActivate, false);
    }
    if (_invertDeactivateActions) setAll(_objectsToDeactivate, true);
}

void UnlockableObject::Unlock() { UnlockableManager::UnlockObject(_unlockableId); }

void UnlockableObject::AddSubscription(const std::string& guid, std::function<void()> action) {
    engine::EventHandle handle = UnlockableManager::SubscribeToUnlockEvent(guid, std::move(action));
    // An unknown guid returns an empty handle, which is not worth keeping.
    if (handle) _subscriptions.emplace_back(guid, handle);
}

void UnlockableObject::UnsubscribeAll() {
    for (auto& [guid, handle] : _subscriptions) UnlockableManager::UnsubscribeToUnlockEvent(guid, handle);
    _subscriptions.clear();
}

void UnlockableObject::OnDestroy() { UnsubscribeAll(); }
