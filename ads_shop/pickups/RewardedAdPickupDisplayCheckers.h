/*
 * Splits the decision to open an offer into a base that listens to one pickup and subclasses that
 * react through OnPickerEnter and OnPickerExit. One subclass opens the offer straight from the
 * entry hook; the other stores the picker there and waits for Update.
 */
#pragma once
// Decide when a pickup opens its offer for the picker inside it: at once on
// entry, or once the picker stands still (not just after a spawn), once per entry.
#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

// A subclass overriding Awake or OnDestroy must call the base version, or the hooks are never
// connected or the subscriptions stay behind.
class RewardedAdPickupDisplayCheckerBase : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class T> static void ReflectFields(engine::TypeBuilder<T>& t) { t.Field("_pickup", &T::_pickup); }

protected:
    virtual void OnPickerEnter(RewardedAdPickupPickerBase*) {}
    virtual void OnPickerExit(RewardedAdPickupPickerBase*) {}
    void ShowDisplay(RewardedAdPickupPickerBase* picker);

    engine::Ref<RewardedAdPickupBase> _pickup;

private:
    engine::EventHandle _enteredHandle;
    engine::EventHandle _exitedHandle;
};

class RewardedAdPickupDisplayChecker_InstantOnTrigger : public RewardedAdPickupDisplayCheckerBase {
public:
    static void Reflect(engine::TypeBuilder<RewardedAdPickupDisplayChecker_InstantOnTrigger>& t) { ReflectFields(t); }

protected:
    // Needs no state of its own, because each entry event leads to one attempt.
    void OnPickerEnter(RewardedAdPickupPickerBase* picker) override { ShowDisplay(picker); }
};

class RewardedAdPickupDisplayChecker_PickerActive : public RewardedAdPickupDisplayCheckerBase {
public:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupDisplayChecker_PickerActive>& t) {
        ReflectFields(t);
        t.Field("_recentlySpawnedDelay", &RewardedAdPickupDisplayChecker_PickerActive::_recentlySpawnedDelay);
    }

protected:
    void OnPickerEnter(RewardedAdPickupPickerBase* picker) override;
    void OnPickerExit(RewardedAdPickupPickerBase* picker) override;

private:
    // Seconds that must be exceeded after a spawn: with 0.25, a pickup appearing on a still player
    // waits a little over a quarter of a second.
    float _recentlySpawnedDelay = 0.25f;
    engine::Ref<RewardedAdPickupPickerBase> _picker;
    // Set back to 0 by each Spawned event.
    float _recentlySpawnedTimer = 0;
    // Cleared on each entry by an enabled picker, so leaving and returning allows the offer again.
    bool _hasDisplayed = false;
    engine::EventHandle _spawnedHandle;
};

}  // namespace ZanthGames::Monetization::RewardedAds
