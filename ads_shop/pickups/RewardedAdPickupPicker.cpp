/*
 * Keeps the holder pointing at the enabled picker and tells whether the player is still enough for
 * an offer, reading the move intensity from either of two movement sources.
 */
#include "ads_shop/pickups/RewardedAdPickupPicker.h"

namespace ZanthGames::Monetization::RewardedAds {

void RewardedAdPickupPickerBase::OnEnable() {
    if (_hasHolder && _holder) _holder->SetPicker(this);
}

void RewardedAdPickupPickerBase::OnDisable() {
    // Another picker may have taken the holder meanwhile.
    if (_hasHolder && _holder && _holder->Picker() == this) _holder->SetPicker(nullptr);
}

bool RewardedAdPickupPicker::IsActive() const {
    if (_activeWhenMoving) return true;
    const CharacterControllerDirectionBase* mover = _movementDirection.get();
    // Without a mover the picker is never ready, unless _activeWhenMoving already answered.
    return mover && mover->MoveIntensity() <= StillIntensity;
}

bool RewardedAdPickupPickerAnimationController::IsActive() const {
    if (_activeWhenMoving) return true;
    const SamplePlayerAnimationController* mover = _movementDirection.get();
    return mover && mover->MoveIntensity() <= StillIntensity;
}

}  // namespace ZanthGames::Monetization::RewardedAds
