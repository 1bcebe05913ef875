#pragma once
// Escalates the amount of money offers by how often the player took one in
// this level: a table of prices by take count, then a fixed step per take.
// The count is saved per level.
#include <optional>
#include <string>
#include <vector>

#include "ads_shop/rewarded/RewardedAdInterfaces.h"
#include "core/services/Singleton.h"

namespace ZanthGames::Monetization::RewardedAds {

class RewardedAdOfferOverriderMoney : public Singleton<RewardedAdOfferOverriderMoney> {
public:
    struct CollectedBasedPriceData {
        int CollectedTimes = 0;
        int Price = 0;
        static void Reflect(engine::TypeBuilder<CollectedBasedPriceData>& t) {
            t.Field("CollectedTimes", &CollectedBasedPriceData::CollectedTimes)
                .Field("Price", &CollectedBasedPriceData::Price);
        }
    };
    struct OverrideAdInfo {
        std::string Text;
        int Amount = 0;
    };

    // None for offers other than resource offers, and for an empty table.
    std::optional<OverrideAdInfo> RequestData(const IRewardedAdDataHolder* data) const;
    void IncreaseIndex();
    // Numbers the rows 1, 2, 3... in list order.
    void SetLevels();

    int SavedIndex() const { return _savedIndex; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<RewardedAdOfferOverriderMoney>& t) {
        using S = RewardedAdOfferOverriderMoney;
        t.Base<Singleton<RewardedAdOfferOverriderMoney>>("Singleton<RewardedAdOfferOverriderMoney>")
            .Field("_saveKey", &S::_saveKey)
            .Field("_overrideData", &S::_overrideData)
            .Field("_increaseValueAfterMax", &S::_increaseValueAfterMax)
            .Method("SetLevels", &S::SetLevels);
    }

private:
    std::string _saveKey = "override_index";
    int _savedIndex = 0;
    std::vector<CollectedBasedPriceData> _overrideData;
    int _increaseValueAfterMax = 100;
};

}  // namespace ZanthGames::Monetization::RewardedAds
