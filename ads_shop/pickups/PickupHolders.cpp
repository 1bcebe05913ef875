/*
 * Changes the shared pickup state and passes the changes on, through events or to the pickup
 * schedule.
 */
#include "ads_shop/pickups/PickupHolders.h"

#include <algorithm>

#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/pickups/RewardedAdPickupPicker.h"
#include "ads_shop/schedule/RVsManager.h"

namespace ZanthGames::Monetization::RewardedAds {

bool InUseRVHolder::Contains(RVType type) const {
    return std::find(_inUseRVs.begin(), _inUseRVs.end(), type) != _inUseRVs.end();
}

void InUseRVHolder::AddRVType(RVType type) {
    // Kinds are kept once and not counted: after adding one twice, a single removal ends it.
    if (!Contains(type)) _inUseRVs.push_back(type);
    AddedInUseRV.Raise(type);
}

void InUseRVHolder::RemoveRVType(RVType type) {
    auto it = std::find(_inUseRVs.begin(), _inUseRVs.end(), type);
    if (it != _inUseRVs.end()) _inUseRVs.erase(it);
    RemovedInUseRV.Raise(type);
}

void ActivePickupHolderSO::SetActivePickup(RewardedAdPickupBase* pickup) {
    _activePickup.Reset(pickup);
    // The reference is cleared first, so HasActivePickup is already false when the schedule is set
    // idle.
    if (!pickup) RVsManager::SetIdle();
}

void RewardedAdPickupPickerHolder::SetPicker(RewardedAdPickupPickerBase* picker) { _picker.Reset(picker); }

}  // namespace ZanthGames::Monetization::RewardedAds
