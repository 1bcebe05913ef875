#pragma once
// The kinds of rewarded offer, where the player is, and the bar of running
// effects as a service.
#include <cstdint>

#include "ads_shop/rewarded/RewardedAdInterfaces.h"

namespace ZanthGames::Monetization::RewardedAds {

enum class RVType : std::int32_t { Money = 0, Speed = 1, Capacity = 2 };
enum class RVAreaType : std::int32_t { Base = 0, Forest = 1 };

// The bar of running effects; a kind counts as in use while its icon runs.
class IDisplayableEffectService {
public:
    virtual ~IDisplayableEffectService() = default;
    // Adding a running effect again restarts its icon.
    virtual void AddEffect(const IDisplayableEffect* effect, RVType type) = 0;
    virtual void RemoveEffect(const IDisplayableEffect* effect, RVType type) = 0;
};

}  // namespace ZanthGames::Monetization::RewardedAds
