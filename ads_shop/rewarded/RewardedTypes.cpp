/*
 * Adds the four rewarded UI component classes to the engine's type registry under their class
 * names; a new component of this group needs its own line in the function below.
 */
#include "ads_shop/rewarded/RewardedTypes.h"

#include "ads_shop/rewarded/RewardedVideoAdButtonWithTimer.h"
#include "ads_shop/rewarded/UI_RewardedAdButton.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferDisplay.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferVisualObject.h"
#include "engine/core/TypeRegistry.h"

void RegisterRewardedTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UI_RewardedAdButton>("UI_RewardedAdButton");
    registry.Add<RewardedVideoAdButtonWithTimer>("RewardedVideoAdButtonWithTimer");
    registry.Add<UI_RewardedAdOfferVisualObject>("UI_RewardedAdOfferVisualObject");
    registry.Add<UI_RewardedAdOfferDisplay>("UI_RewardedAdOfferDisplay");
}
