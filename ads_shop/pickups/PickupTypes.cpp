/*
 * Adds the rewarded-ad types to the shared engine type registry, each under a string equal to its
 * class name. It runs as one flat list: offers and holders first, then pickups, pickers, display
 * checkers and the effects bar, and last the schedule with its conditions. A class and its string
 * must stay in step, since the two are written separately on each line.
 */
#include "ads_shop/pickups/PickupTypes.h"

#include "ads_shop/pickups/PickupHolders.h"
#include "ads_shop/pickups/RewardedAdOfferOverriderMoney.h"
#include "ads_shop/pickups/RewardedAdOffers.h"
#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/pickups/RewardedAdPickupDisplayCheckers.h"
#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "ads_shop/pickups/UI_DisplayableEffectService.h"
#include "ads_shop/schedule/RVConditions.h"
#include "ads_shop/schedule/RVsManager.h"
#include "ads_shop/schedule/RewardedAdPickupControllers.h"
#include "engine/core/TypeRegistry.h"

void RegisterPickupTypes() {
    using namespace ZanthGames::Monetization::RewardedAds;
    auto& registry = engine::TypeRegistry::Instance();
    // The three offer kinds name RewardedAdDataHolderBaseSO as their base in their own Reflect;
    // that base gets no entry in this list.
    registry.Add<RewardedAdResourceSO>("RewardedAdResourceSO");
    registry.Add<RewardedAdUnitBoostSO>("RewardedAdUnitBoostSO");
    registry.Add<RewardedAdValueAssetModifier>("RewardedAdValueAssetModifier");
    registry.Add<InUseRVHolder>("InUseRVHolder");
    registry.Add<ActivePickupHolderSO>("ActivePickupHolderSO");
    registry.Add<RewardedAdPickupPickerHolder>("RewardedAdPickupPickerHolder");
    registry.Add<RewardedAdOfferOverriderMoney>("RewardedAdOfferOverriderMoney");
    // RewardedAdPickupBase is abstract (ChooseData is pure virtual), so its two concrete
    // subclasses are added instead, and each reflects the inherited fields through ReflectFields.
    registry.Add<RewardedAdPickupIncremental>("RewardedAdPickupIncremental");
    registry.Add<RewardedAdPickupRandom>("RewardedAdPickupRandom");
    registry.Add<RewardedAdPickupPicker>("RewardedAdPickupPicker");
    registry.Add<RewardedAdPickupPickerAnimationController>("RewardedAdPickupPickerAnimationController");
    // Both checkers reflect the _pickup field of their shared base themselves, so the base needs
    // no entry here.
    registry.Add<RewardedAdPickupDisplayChecker_InstantOnTrigger>("RewardedAdPickupDisplayChecker_InstantOnTrigger");
    registry.Add<RewardedAdPickupDisplayChecker_PickerActive>("RewardedAdPickupDisplayChecker_PickerActive");
    registry.Add<UI_DisplayableEffect>("UI_DisplayableEffect");
    registry.Add<UI_DisplayableEffectService>("UI_DisplayableEffectService");
    registry.Add<RewardedAdPickupControllerSettingsSO>("RewardedAdPickupControllerSettingsSO");
    registry.Add<RewardedAdPickupZone>("RewardedAdPickupZone");
    registry.Add<UI_RV_DisableTimerBox>("UI_RV_DisableTimerBox");
    registry.Add<RewardedAdPickupController_Conditional>("RewardedAdPickupController_Conditional");
    registry.Add<RewardedAdPickupController_ZoneBased>("RewardedAdPickupController_ZoneBased");
    registry.Add<RVsManager>("RVsManager");
    registry.Add<RVCondition_Base>("RVCondition_Base");
    registry.Add<RVCondition_Money>("RVCondition_Money");
    registry.Add<RVCondition_Capacity>("RVCondition_Capacity");
}
