#pragma once
// Gameplay conditions that request a rewarded pickup of their kind.
#include "ads_shop/pickups/RewardedAdTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/ResourceObjectCollectorUI_NoResourceWarning.h"

class RVCondition_Base : public engine::Behaviour {
public:
    virtual void RaiseConditionSatisfied();

    static void Reflect(engine::TypeBuilder<RVCondition_Base>& t) {
        t.Field("_RVType", &RVCondition_Base::_RVType)
            .Method("RaiseConditionSatisfied", &RVCondition_Base::RaiseConditionSatisfied);
    }

protected:
    ZanthGames::Monetization::RewardedAds::RVType _RVType = ZanthGames::Monetization::RewardedAds::RVType::Money;
};

// Requests a money pickup while enabled whenever its pay spot finds the
// player short of money.
class RVCondition_Money : public RVCondition_Base {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<RVCondition_Money>& t) {
        t.Base<RVCondition_Base>("RVCondition_Base").Field("_noResourceWarning", &RVCondition_Money::_noResourceWarning);
    }

private:
    engine::Ref<ResourceObjectCollectorUI_NoResourceWarning> _noResourceWarning;
    engine::EventHandle _warningHandle;
};

// Counts collected objects; nothing raises a request from it.
class RVCondition_Capacity : public RVCondition_Base {
public:
    void CheckConditionSatisfaction();
    int Counter() const { return counter; }

    static void Reflect(engine::TypeBuilder<RVCondition_Capacity>& t) {
        t.Base<RVCondition_Base>("RVCondition_Base").Field("_amountToFireCondition", &RVCondition_Capacity::_amountToFireCondition);
    }

private:
    int _amountToFireCondition = 100;
    int counter = 0;
};
