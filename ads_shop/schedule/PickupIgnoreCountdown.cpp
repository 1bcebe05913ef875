/*
 * Adds up frame time while an active pickup has no valid picker, and freezes the sum, without
 * clearing it, in other frames.
 */
#include "ads_shop/schedule/PickupIgnoreCountdown.h"

#include "engine/loop/Time.h"

namespace ZanthGames::Monetization::RewardedAds {

bool PickupIgnoreCountdown::Tick(const RewardedAdPickupBase* pickup, UI_RV_DisableTimerBox* box, float limit) {
    if (!pickup || !pickup->IsActive()) return false;
    if (pickup->HasActivePicker() && pickup->ActivePickerIsValid()) return false;
    // Tested before this frame's time is added, so the limit is noticed one call after the sum
    // reaches it.
    if (_timer >= limit) {
        _timer = 0;
        if (box) box->ActivateBox(false);
        return true;
    }
    if (box) box->UpdateTimerDisplay(_timer, limit);
    _timer += engine::Time::deltaTime();
    return false;
}

}  // namespace ZanthGames::Monetization::RewardedAds
