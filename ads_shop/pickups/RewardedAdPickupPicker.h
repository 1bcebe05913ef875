#pragma once
// The player's side of rewarded pickups: the unit that rewards go to, and
// whether the player is ready for an offer (standing still, unless offers
// may open while moving). While enabled it is the picker of its holder.
#include "ads_shop/pickups/PickupHolders.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/animation/SamplePlayerAnimationController.h"
#include "player/movement/CharacterControllerDirection.h"
#include "player/stats/Unit.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupPickerBase : public engine::Behaviour {
public:
    // A move intensity at or below this counts as standing still.
    static constexpr float StillIntensity = 0.05f;

    virtual bool IsActive() const { return _activeWhenMoving; }
    CombatSystem::Unit* Unit() const { return _unit.get(); }

    void OnEnable() override;
    void OnDisable() override;

    template <class T> static void ReflectFields(engine::TypeBuilder<T>& t) {
        t.Field("_hasHolder", &T::_hasHolder)
            .Field("_holder", &T::_holder)
            .Field("_unit", &T::_unit)
            .Field("_activeWhenMoving", &T::_activeWhenMoving);
    }

protected:
    bool _hasHolder = false;
    RewardedAdPickupPickerHolder* _holder = nullptr;
    engine::Ref<CombatSystem::Unit> _unit;
    bool _activeWhenMoving = false;
};

class RewardedAdPickupPicker : public RewardedAdPickupPickerBase {
public:
    bool IsActive() const override;
    static void Reflect(engine::TypeBuilder<RewardedAdPickupPicker>& t) {
        ReflectFields(t);
        t.Field("_movementDirection", &RewardedAdPickupPicker::_movementDirection);
    }

private:
    engine::Ref<CharacterControllerDirectionBase> _movementDirection;
};

class RewardedAdPickupPickerAnimationController : public RewardedAdPickupPickerBase {
public:
    bool IsActive() const override;
    static void Reflect(engine::TypeBuilder<RewardedAdPickupPickerAnimationController>& t) {
        ReflectFields(t);
        t.Field("_movementDirection", &RewardedAdPickupPickerAnimationController::_movementDirection);
    }

private:
    engine::Ref<SamplePlayerAnimationController> _movementDirection;
};

}  // namespace ZanthGames::Monetization::RewardedAds
