#pragma once
// A lock that many holders can hold at once (a holder may hold it several
// times), shared as a data asset; and the listener that forwards its
// changes to designer-wired callback lists while enabled.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class LockSO : public engine::DataAsset {
public:
    // One entry per Lock call still held; holders are compared by identity.
    const std::vector<const void*>& Lockers() const { return _lockers; }
    bool IsLocked() const { return !_lockers.empty(); }

    // Raises LockStateChanged when this is the only entry afterwards.
    void Lock(const void* locker);
    // Removes the holder's first entry; raises LockStateChanged whenever the
    // lock is free afterwards, even if nothing was removed.
    void Unlock(const void* locker);
    // Frees the lock and raises, when anything held it.
    void ClearLock();
    // For designer-wired callbacks, with an object as the holder.
    void EditorLock(engine::Ref<engine::Object> locker) { Lock(locker.get()); }
    void EditorUnlock(engine::Ref<engine::Object> locker) { Unlock(locker.get()); }

    engine::Event<> LockStateChanged;

    static void Reflect(engine::TypeBuilder<LockSO>& t) {
        t.Method("ClearLock", &LockSO::ClearLock)
            .Method("EditorLock", &LockSO::EditorLock)
            .Method("EditorUnlock", &LockSO::EditorUnlock);
    }

private:
    std::vector<const void*> _lockers;
};

// Only changes are forwarded: nothing is invoked when it is enabled.
class LockEventsListener : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<LockEventsListener>& t) {
        t.Field("_lock", &LockEventsListener::_lock)
            .Field("_locked", &LockEventsListener::_locked)
            .Field("_unlocked", &LockEventsListener::_unlocked);
    }

private:
    LockSO* _lock = nullptr;
    engine::CallbackList<> _locked;
    engine::CallbackList<> _unlocked;
    LockSO* _subscribedTo = nullptr;
    engine::EventHandle _handle;
};
