/*
 * Keeps the list of current holders and announces when the lock closes or frees, which an enabled
 * listener turns into one of two callback lists.
 */
#include "core/values/LockSO.h"

#include <algorithm>

void LockSO::Lock(const void* locker) {
    _lockers.push_back(locker);
    if (_lockers.size() == 1) LockStateChanged.Raise();
}

void LockSO::Unlock(const void* locker) {
    if (auto it = std::find(_lockers.begin(), _lockers.end(), locker); it != _lockers.end()) _lockers.erase(it);
    // Listeners re-read IsLocked, so a raise without a change is harmless.
    if (_lockers.empty()) LockStateChanged.Raise();
}

void LockSO::ClearLock() {
    if (_lockers.empty()) return;
    _lockers.clear();
    LockStateChanged.Raise();
}

void LockEventsListener::OnEnable() {
    if (!_lock) return;
    // Remembered separately so that OnDisable unsubscribes from the lock that issued the handle,
    // even if _lock has been pointed elsewhere meanwhile.
    _subscribedTo = _lock;
    _handle = _subscribedTo->LockStateChanged.Subscribe([this] {
        if (_subscribedTo->IsLocked())
            _locked.Invoke();
        else
            _unlocked.Invoke();
    });
}

void LockEventsListener::OnDisable() {
    if (_subscribedTo) _subscribedTo->LockStateChanged.Unsubscribe(_handle);
    _subscribedTo = nullptr;
}
