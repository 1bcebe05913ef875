/*
 * Load subscribes to the unlock event of the UnlockableObject on the same object, and Start can
 * ask for the focus without any unlock. Both ways meet in OnUnlocked, which queues the camera
 * settings at once or on the next update. _subscribed tells OnDestroy whether there is a
 * subscription to drop.
 */
#include "shell/attention/UnlockableObjectCameraAttention.h"

#include "core/services/DelayedAction.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/attention/AttentionCamera.h"
#include "world/unlockables/UnlockableManager.h"
#include "world/unlockables/UnlockableObject.h"

const std::string& UnlockableObjectCameraAttention::UnlockableId() {
    // Only a non-empty id counts as cached: without an UnlockableObject each call searches and
    // logs the error again.
    if (_unlockableId.empty()) {
        if (const auto* unlockable = gameObject().GetComponent<UnlockableObject>())
            _unlockableId = unlockable->UnlockableId();
        else
            ZanthLogger::LogError("UnlockableObjectCameraAttention on " + gameObject().name() +
                                      " has no UnlockableObject beside it",
                                  this);
    }
    return _unlockableId;
}

void UnlockableObjectCameraAttention::Load() {
    const std::string& id = UnlockableId();
    // Something already unlocked at load gets no subscription, so the focus answers only later
    // unlocks; _playOnStart works regardless of this.
    if (id.empty() || UnlockableManager::IsObjectUnlocked(id)) {
        _subscribed = false;
        return;
    }
    // The manager outlives this component for a frame at unload; the Ref tells.
    engine::Ref<UnlockableObjectCameraAttention> self(this);
    _unlockHandle = UnlockableManager::SubscribeToUnlockEvent(id, [self] {
        if (auto* alive = self.get()) alive->OnUnlocked();
    });
    // An empty handle counts as no subscription, which leaves OnDestroy nothing to remove.
    _subscribed = static_cast<bool>(_unlockHandle);
}

void UnlockableObjectCameraAttention::Start() {
    if (_playOnStart) OnUnlocked();
}

void UnlockableObjectCameraAttention::OnUnlocked() {
    if (!_waitOneFrame) {
        Enqueue();
        return;
    }
    // This component may be destroyed before the next update; the Ref then reads null and the
    // focus is dropped.
    engine::Ref<UnlockableObjectCameraAttention> self(this);
    DelayedAction::ExecuteOnNextUpdate([self] {
        if (auto* alive = self.get()) alive->Enqueue();
    });
}

void UnlockableObjectCameraAttention::Enqueue() { AttentionCamera::EnqueueAttentionTarget(_attentionCameraSettings); }

void UnlockableObjectCameraAttention::OnDestroy() {
    if (!_subscribed) return;
    // The field is read directly because _subscribed can be true only after Load found a non-empty
    // id, so no component search runs during teardown.
    UnlockableManager::UnsubscribeToUnlockEvent(_unlockableId, _unlockHandle);
    _subscribed = false;
}
