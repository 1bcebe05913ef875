#pragma once
// The bar of running effects: one icon per effect, while enabled the
// IDisplayableEffectService. An effect's kind is marked in use from its
// icon's start until the icon ends by itself; a level switch clears the bar.
#include <map>

#include "ads_shop/pickups/PickupHolders.h"
#include "ads_shop/pickups/UI_DisplayableEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class UI_DisplayableEffectService : public engine::Behaviour, public IDisplayableEffectService {
public:
    void AddEffect(const IDisplayableEffect* effect, RVType type) override;
    void RemoveEffect(const IDisplayableEffect* effect, RVType type) override;
    void ResetAll();

    engine::Transform* ActiveBoostersCollector() const { return _activeBoostersCollector.get(); }
    UI_DisplayableEffect* DisplayOf(const IDisplayableEffect* effect) const;
    size_t DisplayCount() const { return _displays.size(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_DisplayableEffectService>& t) {
        t.Implements("IDisplayableEffectService")
            .Field("_activeBoosterTemplate", &UI_DisplayableEffectService::_activeBoosterTemplate)
            .Field("_activeBoostersCollector", &UI_DisplayableEffectService::_activeBoostersCollector)
            .Method("ResetAll", &UI_DisplayableEffectService::ResetAll);
    }

private:
    struct Display {
        engine::Ref<UI_DisplayableEffect> icon;
        RVType type = RVType::Money;
        // The registry its kind was marked in, which outlives the scene's schedule.
        InUseRVHolder* kinds = nullptr;
        engine::EventHandle destroyedHandle;
    };
    void RemoveDisplay(const IDisplayableEffect* effect, RVType type);

    const engine::Template* _activeBoosterTemplate = nullptr;
    engine::Ref<engine::Transform> _activeBoostersCollector;
    std::map<const IDisplayableEffect*, Display> _displays;
    engine::EventHandle _levelSwitchedHandle;
};

}  // namespace ZanthGames::Monetization::RewardedAds
