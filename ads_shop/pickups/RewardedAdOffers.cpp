/*
 * Implements how each kind of rewarded offer pays out. Resource offers add amounts to their
 * resources, asking the money overrider first; unit boosts hand a stat modifier to the picker's
 * unit; value boosts raise a shared float and schedule its lowering. Both boosts also announce
 * themselves to the effect service. Badly set up offers log an error and skip what they can't
 * grant.
 */
#include "ads_shop/pickups/RewardedAdOffers.h"

#include <optional>

#include "ads_shop/pickups/RewardedAdOfferOverriderMoney.h"
#include "ads_shop/schedule/RewardedAdPickupControllerSettingsSO.h"
#include "core/services/DelayedAction.h"
#include "core/services/ServiceLocator.h"
#include "player/stats/Unit.h"

using ZanthGames::Services::ServiceLocator;

namespace ZanthGames::Monetization::RewardedAds {

namespace {
// The effect service is optional: without one the boost still applies and is just not displayed.
void ShowEffect(const IDisplayableEffect* effect, RVType type) {
    if (auto* service = ServiceLocator::Get<IDisplayableEffectService>()) service->AddEffect(effect, type);
}
}  // namespace

// The default does nothing, so a new offer kind must override Grant to pay out.
void RewardedAdDataHolderBaseSO::Grant(CombatSystem::Unit*) {}

void RewardedAdDataHolderBaseSO::Reflect(engine::TypeBuilder<RewardedAdDataHolderBaseSO>& t) {
    using S = RewardedAdDataHolderBaseSO;
    // The reflected names are strings apart from the members, such as "RVId" for _rvId, so
    // renaming a member leaves its reflected name unchanged.
    t.Implements("IRewardedAdDataHolder")
        .Field("Type", &S::_type)
        .Field("AreaType", &S::_areaType)
        .Field("IconForUIOffer", &S::_iconForUIOffer)
        .Field("RVId", &S::_rvId)
        .Field("Label", &S::_label)
        .Field("Text", &S::_text)
        .Field("SideRVText", &S::_sideRVText)
        .Field("PickupVisualObject", &S::_pickupVisualObject)
        .Field("UiVisualObject2D", &S::_uiVisualObject2D)
        .Field("UiVisualObject3D", &S::_uiVisualObject3D)
        .Field("HasLimitedEffectDuration", &S::_hasLimitedEffectDuration)
        .Field("EffectDuration", &S::_effectDuration)
        .Field("Settings", &S::_settings);
}

void RewardedAdResourceSO::ResourceAndAmount::Reflect(engine::TypeBuilder<ResourceAndAmount>& t) {
    t.Field("Resource", &ResourceAndAmount::Resource)
        .Field("HasCustomAmount", &ResourceAndAmount::HasCustomAmount)
        .Field("Amount", &ResourceAndAmount::Amount)
        .Field("PercentMultiplier", &ResourceAndAmount::PercentMultiplier)
        .Field("DefaultValue", &ResourceAndAmount::DefaultValue);
}

// The override is requested once, before the loop, so the entries of one grant share the same
// amount. With an override of 300 and two entries, each resource gets 300.
void RewardedAdResourceSO::Grant(CombatSystem::Unit*) {
    std::optional<RewardedAdOfferOverriderMoney::OverrideAdInfo> info;
    if (RewardedAdOfferOverriderMoney::HasInstance()) info = RewardedAdOfferOverriderMoney::Instance()->RequestData(this);
    for (const ResourceAndAmount& entry : _resources) {
        // One entry without a resource is skipped and the rest are still granted.
        if (!entry.Resource) {
            ZanthLogger::LogError("Rewarded offer " + assetPath() + " names no resource in an entry; it grants nothing there");
            continue;
        }
        entry.Resource->IncreaseAmount(info ? info->Amount : entry.Amount);
    }
    // Advances after the payout and once per grant, however many entries there are. Without an
    // override the saved count stays put.
    if (info) RewardedAdOfferOverriderMoney::Instance()->IncreaseIndex();
}

void RewardedAdResourceSO::Reflect(engine::TypeBuilder<RewardedAdResourceSO>& t) {
    t.Base<RewardedAdDataHolderBaseSO>("RewardedAdDataHolderBaseSO")
        .Field("_icon", &RewardedAdResourceSO::_icon)
        .Field("Resources", &RewardedAdResourceSO::_resources);
}

void RewardedAdUnitBoostSO::Grant(CombatSystem::Unit* unit) {
    ShowEffect(this, Type());
    if (!_modifier) {
        ZanthLogger::LogError("Rewarded boost " + assetPath() + " has no modifier; nothing is applied");
        return;
    }
    // Boosts need a target, unlike the other two kinds, which ignore the unit.
    if (!unit) {
        ZanthLogger::LogError("Rewarded boost " + assetPath() + " was granted to a picker without a unit");
        return;
    }
    unit->AddStatModifier(*_modifier);
}

void RewardedAdUnitBoostSO::Reflect(engine::TypeBuilder<RewardedAdUnitBoostSO>& t) {
    t.Base<RewardedAdDataHolderBaseSO>("RewardedAdDataHolderBaseSO")
        .Field("_icon", &RewardedAdUnitBoostSO::_icon)
        .Field("Modifier", &RewardedAdUnitBoostSO::_modifier);
}

void RewardedAdValueAssetModifier::Grant(CombatSystem::Unit*) {
    ShowEffect(this, Type());
    Modify(Type());
}

// The raise is relative and so is its end. Two overlapping grants of 0.5 on a value of 1 give 2,
// then 1.5 and 1 as each runs out.
void RewardedAdValueAssetModifier::Modify(RVType type) {
    if (!_floatAsset) {
        ZanthLogger::LogError("Rewarded value boost " + assetPath() + " has no float value to raise");
        return;
    }
    _floatAsset->SetValue(_floatAsset->Value() + _additionalValue);
    ShowEffect(this, type);
    // Data assets live for the whole run, so the delayed end may hold this.
    DelayedAction::ExecuteInSeconds(_additionalValueDuration, [this] {
        // Subtracts from the value as it is now instead of restoring a remembered one, which keeps
        // changes made by others in the meantime.
        _floatAsset->SetValue(_floatAsset->Value() - _additionalValue);
        // The settings link is optional; an offer without one only has its value lowered.
        if (_settings) _settings->SetIsActive(false);
    });
}

void RewardedAdValueAssetModifier::Reflect(engine::TypeBuilder<RewardedAdValueAssetModifier>& t) {
    using S = RewardedAdValueAssetModifier;
    t.Base<RewardedAdDataHolderBaseSO>("RewardedAdDataHolderBaseSO")
        .Field("_icon", &S::_icon)
        .Field("_floatAsset", &S::_floatAsset)
        .Field("_additionalValue", &S::_additionalValue)
        .Field("_additionalValueDuration", &S::_additionalValueDuration);
}

}  // namespace ZanthGames::Monetization::RewardedAds
