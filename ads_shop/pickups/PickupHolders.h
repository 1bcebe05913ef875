#pragma once
// Shared holders of the rewarded pickups: the kinds whose reward runs, the
// one pickup shown at a time, and the player's picker. Objects are held by
// Ref, so a destroyed pickup or picker reads as none.
#include <vector>

#include "ads_shop/pickups/RewardedAdTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdPickupBase;
class RewardedAdPickupPickerBase;

class InUseRVHolder : public engine::DataAsset {
public:
    const std::vector<RVType>& InUseRVs() const { return _inUseRVs; }
    bool Contains(RVType type) const;
    // Both raise their event whether or not the list changed.
    void AddRVType(RVType type);
    void RemoveRVType(RVType type);

    void OnEnable() override { _inUseRVs.clear(); }

    engine::Event<RVType> AddedInUseRV;
    engine::Event<RVType> RemovedInUseRV;

    static void Reflect(engine::TypeBuilder<InUseRVHolder>&) {}

private:
    std::vector<RVType> _inUseRVs;
};

class ActivePickupHolderSO : public engine::DataAsset {
public:
    RewardedAdPickupBase* ActivePickup() const { return _activePickup.get(); }
    bool HasActivePickup() const { return ActivePickup() != nullptr; }
    // Clearing it also tells the pickup schedule that nothing shows any more.
    void SetActivePickup(RewardedAdPickupBase* pickup);

    static void Reflect(engine::TypeBuilder<ActivePickupHolderSO>&) {}

private:
    engine::Ref<RewardedAdPickupBase> _activePickup;
};

class RewardedAdPickupPickerHolder : public engine::DataAsset {
public:
    RewardedAdPickupPickerBase* Picker() const { return _picker.get(); }
    void SetPicker(RewardedAdPickupPickerBase* picker);

    static void Reflect(engine::TypeBuilder<RewardedAdPickupPickerHolder>&) {}

private:
    engine::Ref<RewardedAdPickupPickerBase> _picker;
};

}  // namespace ZanthGames::Monetization::RewardedAds
