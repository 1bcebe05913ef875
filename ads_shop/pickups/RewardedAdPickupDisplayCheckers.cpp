/*
 * Connects pickup events to the moment the offer opens. The base subscribes to entry and exit and
 * passes them to virtual hooks; the picker-active checker remembers who entered and polls in
 * Update until its conditions hold. Both paths end in the base's ShowDisplay, which forwards to
 * the pickup.
 */
#include "ads_shop/pickups/RewardedAdPickupDisplayCheckers.h"

#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "engine/loop/Time.h"

namespace ZanthGames::Monetization::RewardedAds {

void RewardedAdPickupDisplayCheckerBase::Awake() {
    if (!_pickup) {
        ZanthLogger::LogError("Rewarded pickup display checker has no pickup", this);
        return;
    }
    _enteredHandle = _pickup->PickerEntered.Subscribe([this](RewardedAdPickupPickerBase* p) { OnPickerEnter(p); });
    _exitedHandle = _pickup->PickerExited.Subscribe([this](RewardedAdPickupPickerBase* p) { OnPickerExit(p); });
}

// The handlers capture this, so they must be removed before the checker goes away. A missing
// pickup leaves nothing to remove.
void RewardedAdPickupDisplayCheckerBase::OnDestroy() {
    if (!_pickup) return;
    _pickup->PickerEntered.Unsubscribe(_enteredHandle);
    _pickup->PickerExited.Unsubscribe(_exitedHandle);
}

void RewardedAdPickupDisplayCheckerBase::ShowDisplay(RewardedAdPickupPickerBase* picker) {
    if (picker && picker->enabled() && _pickup) _pickup->ShowDisplay(picker);
}

void RewardedAdPickupDisplayChecker_PickerActive::Awake() {
    RewardedAdPickupDisplayCheckerBase::Awake();
    if (_pickup) _spawnedHandle = _pickup->Spawned.Subscribe([this] { _recentlySpawnedTimer = 0; });
}

void RewardedAdPickupDisplayChecker_PickerActive::OnDestroy() {
    if (_pickup) _pickup->Spawned.Unsubscribe(_spawnedHandle);
    RewardedAdPickupDisplayCheckerBase::OnDestroy();
}

void RewardedAdPickupDisplayChecker_PickerActive::OnPickerEnter(RewardedAdPickupPickerBase* picker) {
    if (!picker || !picker->enabled()) return;
    _picker.Reset(picker);
    _hasDisplayed = false;
}

void RewardedAdPickupDisplayChecker_PickerActive::OnPickerExit(RewardedAdPickupPickerBase* picker) {
    // Another picker leaving doesn't clear the one being waited on.
    if (picker == _picker.get()) _picker.Reset();
}

void RewardedAdPickupDisplayChecker_PickerActive::Update() {
    // Runs without a picker too, so the delay counts from the spawn and not from the entry.
    _recentlySpawnedTimer += engine::Time::deltaTime();
    RewardedAdPickupPickerBase* picker = _picker.get();
    if (_hasDisplayed || !picker || !picker->IsActive() || _recentlySpawnedTimer <= _recentlySpawnedDelay) return;
    // Set before the call, so the entry counts as used even if no panel opens.
    _hasDisplayed = true;
    ShowDisplay(picker);
}

}  // namespace ZanthGames::Monetization::RewardedAds
