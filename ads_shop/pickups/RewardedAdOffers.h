#pragma once
// Rewarded offers as data assets: what one rewarded video grants. Resources,
// a timed stat boost of the player's unit, or a timed raise of a shared
// float value; each kind grants itself.
#include <memory>
#include <string>
#include <vector>

#include "ads_shop/pickups/RewardedAdTypes.h"
#include "core/values/ValueAsset.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "player/resources/Resource.h"
#include "player/stats/UnitStats.h"

namespace ZanthGames::CombatSystem {
class Unit;
}

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupControllerSettingsSO;

class RewardedAdDataHolderBaseSO : public engine::DataAsset, public IRewardedAdDataHolder {
public:
    RVType Type() const { return _type; }
    RVAreaType AreaType() const { return _areaType; }
    const engine::Sprite& IconForUIOffer() const { return _iconForUIOffer; }
    const std::string& RVId() const override { return _rvId; }
    const std::string& Label() const override { return _label; }
    const std::string& Text() const override { return _text; }
    const std::string& SideRVText() const { return _sideRVText; }
    const engine::Template* PickupVisualObject() const { return _pickupVisualObject; }
    const engine::Template* UiVisualObject2D() const override { return _uiVisualObject2D; }
    const engine::Template* UiVisualObject3D() const override { return _uiVisualObject3D; }
    bool HasLimitedEffectDuration() const override { return _hasLimitedEffectDuration; }
    float EffectDuration() const override { return _effectDuration; }
    RewardedAdPickupControllerSettingsSO* Settings() const { return _settings; }

    // Grants the reward; `unit` is the picker's unit (the target of boosts).
    // An offer of no known kind grants nothing.
    virtual void Grant(CombatSystem::Unit* unit);

    static void Reflect(engine::TypeBuilder<RewardedAdDataHolderBaseSO>& t);

protected:
    RVType _type = RVType::Money;
    RVAreaType _areaType = RVAreaType::Base;
    engine::Sprite _iconForUIOffer;
    std::string _rvId = "Pickup;MISSING_ID";
    std::string _label;
    std::string _text;
    std::string _sideRVText;
    const engine::Template* _pickupVisualObject = nullptr;
    const engine::Template* _uiVisualObject2D = nullptr;
    const engine::Template* _uiVisualObject3D = nullptr;
    bool _hasLimitedEffectDuration = false;
    float _effectDuration = 0;
    RewardedAdPickupControllerSettingsSO* _settings = nullptr;
};

class RewardedAdResourceSO : public RewardedAdDataHolderBaseSO {
public:
    struct ResourceAndAmount {
        ::Resource* Resource = nullptr;
        bool HasCustomAmount = false;
        int Amount = 0;
        float PercentMultiplier = 0;
        int DefaultValue = 0;
        static void Reflect(engine::TypeBuilder<ResourceAndAmount>& t);
    };

    const engine::Sprite& Icon() const override { return _icon; }
    bool HasLimitedEffectDuration() const override { return false; }
    float EffectDuration() const override { return 0; }
    const std::vector<ResourceAndAmount>& Resources() const { return _resources; }

    // The money overrider's amount for every entry when it has one (and the
    // override advances), else each entry's own amount.
    void Grant(CombatSystem::Unit* unit) override;

    static void Reflect(engine::TypeBuilder<RewardedAdResourceSO>& t);

private:
    engine::Sprite _icon;
    std::vector<ResourceAndAmount> _resources;
};

class RewardedAdUnitBoostSO : public RewardedAdDataHolderBaseSO {
public:
    const engine::Sprite& Icon() const override { return _icon; }
    bool HasLimitedEffectDuration() const override { return true; }
    float EffectDuration() const override { return _modifier ? _modifier->Duration() : 0; }

    // Shows the effect, then applies a clone of the modifier to the unit.
    void Grant(CombatSystem::Unit* unit) override;

    static void Reflect(engine::TypeBuilder<RewardedAdUnitBoostSO>& t);

private:
    engine::Sprite _icon;
    std::shared_ptr<CombatSystem::IUnitStatModifier> _modifier;
};

class RewardedAdValueAssetModifier : public RewardedAdDataHolderBaseSO {
public:
    const engine::Sprite& Icon() const override { return _icon; }
    bool HasLimitedEffectDuration() const override { return true; }
    float EffectDuration() const override { return _additionalValueDuration; }

    void Grant(CombatSystem::Unit* unit) override;
    // Raises the float value for the duration (scaled time); when it ends the
    // settings of this offer stop counting as active.
    void Modify(RVType type);

    static void Reflect(engine::TypeBuilder<RewardedAdValueAssetModifier>& t);

private:
    engine::Sprite _icon;
    FloatAsset* _floatAsset = nullptr;
    float _additionalValue = 0;
    float _additionalValueDuration = 0;
};

}  // namespace ZanthGames::Monetization::RewardedAds
