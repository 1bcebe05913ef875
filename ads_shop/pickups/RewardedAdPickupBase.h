#pragma once
// A rewarded pickup in the world: placed near the player by a controller,
// it carries one offer and opens the offer panel for the player's picker;
// the ad's success grants the offer. Subclasses choose the offer carried.
#include <vector>

#include "ads_shop/pickups/PickupHolders.h"
#include "ads_shop/pickups/RewardedAdOffers.h"
#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupPickerBase;

class RewardedAdPickupBase : public engine::Behaviour {
public:
    void SpawnAt(const glm::vec3& position);
    void Despawn();
    void Cancel() { Canceled.Raise(); }
    void ShowDisplay(RewardedAdPickupPickerBase* picker);
    void OnSuccess(RewardedAdPickupPickerBase* picker);

    bool IsActive() const { return gameObject().activeSelf(); }
    bool HasActivePicker() const { return _picker.get() != nullptr; }
    bool ActivePickerIsValid() const;
    RewardedAdPickupPickerBase* Picker() const { return _picker.get(); }
    // The first offer: the kind this pickup stands for.
    RewardedAdDataHolderBaseSO* Info() const;
    RewardedAdDataHolderBaseSO* CurrentData() const { return _currentData; }
    bool CanBeSpawned() const { return !_activePickupHolder || !_activePickupHolder->HasActivePickup(); }
    ActivePickupHolderSO* ActivePickupHolder() const { return _activePickupHolder; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Event<> Spawned;
    engine::Event<> Picked;
    engine::Event<> Canceled;
    engine::Event<RewardedAdPickupPickerBase*> PickerEntered;
    engine::Event<RewardedAdPickupPickerBase*> PickerExited;

    template <class T> static void ReflectFields(engine::TypeBuilder<T>& t) {
        t.Field("_activePickupHolder", &T::_activePickupHolder)
            .Field("_appearScaleSettings", &T::_appearScaleSettings)
            .Field("_visualObjectParent", &T::_visualObjectParent)
            .Field("_rewardedAdInfoHolders", &T::_rewardedAdInfoHolders);
    }

protected:
    // The offer to carry next, or null when there is none.
    virtual RewardedAdDataHolderBaseSO* ChooseData() = 0;

    ActivePickupHolderSO* _activePickupHolder = nullptr;
    ObjectScaleTweenSettings _appearScaleSettings;
    engine::Ref<engine::Transform> _visualObjectParent;
    std::vector<RewardedAdDataHolderBaseSO*> _rewardedAdInfoHolders;
    RewardedAdDataHolderBaseSO* _currentData = nullptr;
    engine::Ref<RewardedAdPickupPickerBase> _picker;
};

// Carries the offers in list order, one further per pick, the last one for
// ever after; the pick count is saved per level.
class RewardedAdPickupIncremental : public RewardedAdPickupBase {
public:
    int PickedCount();
    std::string SaveKey() const { return "__rv_" + _pickupId + "_picked_count"; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<RewardedAdPickupIncremental>& t) {
        ReflectFields(t);
        t.Field("_pickupId", &RewardedAdPickupIncremental::_pickupId);
    }

protected:
    RewardedAdDataHolderBaseSO* ChooseData() override;

private:
    std::string _pickupId;
    std::optional<int> _pickedCount;
    engine::EventHandle _pickedHandle;
};

// A random offer each spawn, never the one just carried (with two or more).
class RewardedAdPickupRandom : public RewardedAdPickupBase {
public:
    static void Reflect(engine::TypeBuilder<RewardedAdPickupRandom>& t) { ReflectFields(t); }

protected:
    RewardedAdDataHolderBaseSO* ChooseData() override;
};

}  // namespace ZanthGames::Monetization::RewardedAds
