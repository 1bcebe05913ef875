/*
 * Starts the ad component found on the manager's own object, publishes it through the service
 * locator, and at destruction withdraws it before stopping it. The static calls look the service
 * up at each use, so they cope with having none.
 */
#include "ads_shop/ads/AdsManager.h"

#include "core/services/ServiceLocator.h"

namespace ZanthGames::Monetization {

using ZanthGames::Services::ServiceLocator;

bool AdsManager::RewardedAdIsAvailable() {
    IAdsService* service = ServiceLocator::Get<IAdsService>();
    return service && service->IsRewardedAdAvailable();
}

void AdsManager::ShowRewardedAd(const std::string& callerId, IAdsService::Callback onSuccess,
                                IAdsService::Callback onFailure) {
    if (IAdsService* service = ServiceLocator::Get<IAdsService>())
        service->ShowRewardedAd(callerId, std::move(onSuccess), std::move(onFailure));
}

void AdsManager::Awake() {
    Singleton::Awake();
    // A duplicate instance leaves with both pointers still null, so it never starts a second
    // service.
    if (Instance() != this) return;
    _adsService = GetComponent<IInternalAdsService>();
    if (!_adsService) {
        ZanthLogger::LogError("AdsManager found no ad service on its object; no ads can be shown", this);
        return;
    }
    // Runs before registration, so nobody can reach the service through the locator before it is
    // initialised.
    _adsService->Init();
    // The two interfaces are unrelated, so this cross-cast succeeds only when the concrete
    // component implements both.
    _registered = dynamic_cast<IAdsService*>(_adsService);
    if (_registered) ServiceLocator::Register<IAdsService>(_registered);
    else ZanthLogger::LogError("AdsManager's ad service does not implement IAdsService; it is not registered", this);
}

void AdsManager::OnDestroy() {
    if (Instance() != this || !_adsService) return;
    if (_registered) ServiceLocator::Unregister<IAdsService>(_registered);
    _adsService->Kill();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (_adsService) _adsService->OnAppPause(paused);
}

}  // namespace ZanthGames::Monetization
