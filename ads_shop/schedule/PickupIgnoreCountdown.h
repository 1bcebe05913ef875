#pragma once
// How long a shown pickup has been ignored: it pauses while the player
// stands inside it, and its box shows the seconds left.
#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/schedule/UI_RV_DisableTimerBox.h"

namespace ZanthGames::Monetization::RewardedAds {

class PickupIgnoreCountdown {
public:
    // One frame; true when the pickup has waited `limit` seconds (the
    // countdown then starts over and the box is hidden).
    bool Tick(const RewardedAdPickupBase* pickup, UI_RV_DisableTimerBox* box, float limit);
    void Reset() { _timer = 0; }
    float Elapsed() const { return _timer; }

private:
    float _timer = 0;
};

}  // namespace ZanthGames::Monetization::RewardedAds
