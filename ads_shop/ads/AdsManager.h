#pragma once
// Registers the ad service: the component on its own object that implements
// the service's lifecycle is started, registered as IAdsService and killed
// again at destruction. Created before every other component.
#include <functional>
#include <string>

#include "ads_shop/ads/IAdsService.h"
#include "core/services/Singleton.h"

namespace ZanthGames::Monetization {

class AdsManager : public Singleton<AdsManager> {
public:
    IInternalAdsService* AdsService() const { return _adsService; }

    // The registered service's availability; false when none is registered.
    static bool RewardedAdIsAvailable();
    // Forwards without testing availability.
    static void ShowRewardedAd(const std::string& callerId, IAdsService::Callback onSuccess,
                               IAdsService::Callback onFailure);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::TypeBuilder<AdsManager>& t) {
        t.Base<Singleton<AdsManager>>("Singleton<AdsManager>").Order(-1000);
    }

private:
    IInternalAdsService* _adsService = nullptr;
    IAdsService* _registered = nullptr;
};

}  // namespace ZanthGames::Monetization
