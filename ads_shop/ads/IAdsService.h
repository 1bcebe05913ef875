#pragma once
// The one face of advertising the game sees: rewarded videos, interstitials
// and the banner, reached through the service locator. onSuccess runs once,
// after an ad was watched to its end; onFail when an available ad fails; a
// request while nothing is available runs neither, so callers test
// availability first. Everything is raised on the main thread.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace ZanthGames::Monetization {

class IAdsService {
public:
    using Callback = std::function<void()>;

    virtual ~IAdsService() = default;

    // Raised whenever availability is set; listeners re-read it.
    virtual engine::Event<>& RewardedAdAvailabilityChanged() = 0;
    virtual engine::Event<>& InterstitialAdAvailabilityChanged() = 0;
    // Raised once per ad that starts (or is granted while its kind is disabled).
    virtual engine::Event<std::string>& RewardedAdShown() = 0;
    virtual engine::Event<std::string>& InterstitialAdShown() = 0;

    virtual bool IsRewardedAdAvailable() const = 0;
    virtual bool IsInterstitialAdAvailable() const = 0;
    // A disabled kind grants every request at once without showing anything.
    virtual bool IsRewardedDisabled() const = 0;
    virtual void SetIsRewardedDisabled(bool disabled) = 0;
    virtual bool IsInterstitialDisabled() const = 0;
    virtual void SetIsInterstitialDisabled(bool disabled) = 0;

    // Completed ads, in the current level and since the game started.
    virtual int StageInterstitialCount() const = 0;
    virtual void SetStageInterstitialCount(int count) = 0;
    virtual int StageRewardedCount() const = 0;
    virtual void SetStageRewardedCount(int count) = 0;
    virtual int TotalInterstitialCount() const = 0;
    virtual void SetTotalInterstitialCount(int count) = 0;
    virtual int TotalRewardedCount() const = 0;
    virtual void SetTotalRewardedCount(int count) = 0;

    virtual void ShowRewardedAd(const std::string& callerId, Callback onSuccess, Callback onFail) = 0;
    virtual void ShowInterstitialAd(const std::string& callerId, Callback onSuccess, Callback onFail) = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowBanner() = 0;
    virtual void KillBanner() = 0;
};

// The service component's lifecycle, driven only by AdsManager.
class IInternalAdsService {
public:
    virtual ~IInternalAdsService() = default;
    virtual void Init() = 0;
    virtual void Kill() = 0;
    virtual void OnAppPause(bool pause) = 0;
};

}  // namespace ZanthGames::Monetization
