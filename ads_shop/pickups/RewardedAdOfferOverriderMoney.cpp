/*
 * Works out the amount of a resource offer from a saved take count. Start loads the count,
 * RequestData turns it into an amount without changing it, and IncreaseIndex moves it on and saves
 * it. A caller must therefore request first and increase afterwards, or the grant would use the
 * next take's amount.
 */
#include "ads_shop/pickups/RewardedAdOfferOverriderMoney.h"

#include <fmt/format.h>

#include "ads_shop/pickups/RewardedAdOffers.h"
#include "core/save/SaveManager.h"

namespace ZanthGames::Monetization::RewardedAds {

void RewardedAdOfferOverriderMoney::Start() {
    _savedIndex = 0;
    if (SaveManager::HasInstance()) SaveManager::TryDownload(_saveKey, _savedIndex, -1);
}

std::optional<RewardedAdOfferOverriderMoney::OverrideAdInfo> RewardedAdOfferOverriderMoney::RequestData(
    const IRewardedAdDataHolder* data) const {
    // A null offer also ends here, because dynamic_cast of a null pointer gives null.
    if (!dynamic_cast<const RewardedAdResourceSO*>(data)) return std::nullopt;
    // Nothing to escalate from: the offer keeps its own amounts.
    if (_overrideData.empty()) return std::nullopt;
    int amount = 0;
    bool found = false;
    for (const CollectedBasedPriceData& row : _overrideData) {
        // The index counts takes already made while rows count from 1, so index 2 looks for the
        // row with CollectedTimes 3.
        if (row.CollectedTimes == _savedIndex + 1) {
            amount = row.Price;
            found = true;
            break;
        }
    }
    if (!found) {
        const int rows = static_cast<int>(_overrideData.size());
        amount = _overrideData.back().Price + _increaseValueAfterMax * (_savedIndex - rows);
    }
    return OverrideAdInfo{fmt::format("+{0}", amount), amount};
}

void RewardedAdOfferOverriderMoney::IncreaseIndex() {
    ++_savedIndex;
    if (SaveManager::HasInstance()) SaveManager::Upload(_saveKey, _savedIndex, -1);
}

void RewardedAdOfferOverriderMoney::SetLevels() {
    // Afterwards row i answers to saved index i, so three rows cover indexes 0 to 2.
    for (size_t i = 0; i < _overrideData.size(); ++i) _overrideData[i].CollectedTimes = static_cast<int>(i) + 1;
}

}  // namespace ZanthGames::Monetization::RewardedAds
