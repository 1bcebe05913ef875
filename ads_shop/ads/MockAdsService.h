/*
 * Joins the lifecycle interface and the game-facing one in a single component. The two show calls
 * pack their kind's flags, event and counters into an AdKind and share one routine, and the two
 * availability setters share another. The flags are read when an ad is requested, while the
 * counters change when it is granted.
 */
#pragma once
// A simulated ad network driven by editor flags: rewarded ads and
// interstitials play on the full-screen test panel and are granted when it
// closes; the banner is the test banner. Availability stays as configured
// (showing never uses it up); the counters live as long as the component,
// the stage ones restarting at every level switch.
#include <string>

#include "ads_shop/ads/IAdsService.h"
#include "ads_shop/ads/UI_MockAdDisplay.h"
#include "ads_shop/ads/UI_MockBannerDisplay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::Testing {

// Having both interfaces on one object lets AdsManager find it by the lifecycle one and cast to
// the other.
class MockAdsService : public engine::Behaviour, public IInternalAdsService, public IAdsService {
public:
    // IInternalAdsService
    void Init() override;
    // Expects an earlier Init, whose subscription handle it gives back.
    void Kill() override;
    // Only logs; a pause changes neither an open ad nor the counters.
    void OnAppPause(bool pause) override;

    // IAdsService
    engine::Event<>& RewardedAdAvailabilityChanged() override { return _rewardedAvailabilityChanged; }
    // Hands out the member itself, so listeners subscribe to the component's own event and the
    // reference is valid only while the component lives.
    engine::Event<>& InterstitialAdAvailabilityChanged() override { return _interstitialAvailabilityChanged; }
    engine::Event<std::string>& RewardedAdShown() override { return _rewardedAdShown; }
    engine::Event<std::string>& InterstitialAdShown() override { return _interstitialAdShown; }
    bool IsRewardedAdAvailable() const override { return _rewardedAdAvailable; }
    bool IsInterstitialAdAvailable() const override { return _interstitialAdAvailable; }
    bool IsRewardedDisabled() const override { return _isRewardedDisabled; }
    // Takes effect at the next request and raises no event, unlike the availability setters.
    void SetIsRewardedDisabled(bool disabled) override { _isRewardedDisabled = disabled; }
    bool IsInterstitialDisabled() const override { return _isInterstitialDisabled; }
    void SetIsInterstitialDisabled(bool disabled) override { _isInterstitialDisabled = disabled; }
    int StageInterstitialCount() const override { return _stageInterstitialCounter; }
    // Overwrites the count without an event; later ads add to it, so setting 5 makes the next
    // completed ad the sixth.
    void SetStageInterstitialCount(int count) override { _stageInterstitialCounter = count; }
    int StageRewardedCount() const override { return _stageRewardedCounter; }
    void SetStageRewardedCount(int count) override { _stageRewardedCounter = count; }
    int TotalInterstitialCount() const override { return _totalInterstitialCounter; }
    void SetTotalInterstitialCount(int count) override { _totalInterstitialCounter = count; }
    int TotalRewardedCount() const override { return _totalRewardedCounter; }
    void SetTotalRewardedCount(int count) override { _totalRewardedCounter = count; }
    void ShowRewardedAd(const std::string& callerId, Callback onSuccess, Callback onFail) override;
    void ShowInterstitialAd(const std::string& callerId, Callback onSuccess, Callback onFail) override;
    void LoadInterstitialAd() override;
    void ShowBanner() override;
    void KillBanner() override;

    // The mock's own setters (debug panel, tests): log, store, then raise
    // the availability event, also when nothing changed.
    void SetIsRewardedAdAvailable(bool available);
    void SetIsInterstitialAdAvailable(bool available);
    // Read when a show is requested, so an ad already on the panel still succeeds if this is
    // switched on before it closes.
    void SetForceFailRewardedAd(bool fail) { _forceFailRewardedAd = fail; }
    void SetForceFailInterstitialAd(bool fail) { _forceFailInterstitialAd = fail; }
    // Holds back LoadInterstitialAd only; SetIsInterstitialAdAvailable can still make an ad
    // available.
    void SetForceFailLoadInterstitialAd(bool fail) { _forceFailLoadInterstitialAd = fail; }

    // Exposes the configuration and some of the setters by name. The counters, events and
    // subscription handle are left out because they are running state.
    static void Reflect(engine::TypeBuilder<MockAdsService>& t) {
        t.Field("_rewardedAdAvailable", &MockAdsService::_rewardedAdAvailable)
            .Field("_interstitialAdAvailable", &MockAdsService::_interstitialAdAvailable)
            .Field("_mockAdvertisementDisplay", &MockAdsService::_mockAdvertisementDisplay)
            .Field("_forceFailRewardedAd", &MockAdsService::_forceFailRewardedAd)
            .Field("_forceFailInterstitialAd", &MockAdsService::_forceFailInterstitialAd)
            .Field("_forceFailLoadInterstitialAd", &MockAdsService::_forceFailLoadInterstitialAd)
            .Field("_mockBannerDisplay", &MockAdsService::_mockBannerDisplay)
            .Field("_isRewardedDisabled", &MockAdsService::_isRewardedDisabled)
            .Field("_isInterstitialDisabled", &MockAdsService::_isInterstitialDisabled)
            .Method("SetIsRewardedAdAvailable", &MockAdsService::SetIsRewardedAdAvailable)
            .Method("SetIsInterstitialAdAvailable", &MockAdsService::SetIsInterstitialAdAvailable)
            .Method("SetForceFailRewardedAd", &MockAdsService::SetForceFailRewardedAd)
            .Method("SetForceFailInterstitialAd", &MockAdsService::SetForceFailInterstitialAd)
            .Method("LoadInterstitialAd", &MockAdsService::LoadInterstitialAd);
    }

private:
    // The words that differ between the two kinds of full-screen ad.
    struct AdKind {
        const char* name;  // "Rewarded" or "Interstitial"
        // The three flags are copies taken when the request is made.
        bool disabled;
        bool available;
        bool forceFail;
        // The event and the counters are references to the service's members, so raising or
        // counting through them changes the service itself.
        engine::Event<std::string>& shown;
        int& stageCounter;
        int& totalCounter;
    };
    // Runs at most one of the two callbacks, and neither when the kind is enabled but unavailable.
    // Empty callbacks are skipped.
    void ShowAd(const AdKind& kind, const std::string& callerId, Callback onSuccess, Callback onFail);
    // Works on whichever availability flag and event it is given; the property name is used only
    // for the log line.
    void SetAvailability(bool& field, const char* property, engine::Event<>& changed, bool value);
    void ResetStageCounters();

    // Both kinds start unavailable, so enabled requests do nothing until a flag is configured or
    // set.
    bool _rewardedAdAvailable = false;
    bool _interstitialAdAvailable = false;
    // While this is unset, an available ad of an enabled kind ends in onFail.
    engine::Ref<UI_MockAdDisplay> _mockAdvertisementDisplay;
    bool _forceFailRewardedAd = false;
    bool _forceFailInterstitialAd = false;
    bool _forceFailLoadInterstitialAd = false;
    // Optional; without it the banner calls do nothing.
    engine::Ref<UI_MockBannerDisplay> _mockBannerDisplay;
    // Outranks availability and forced failure: with this true, a rewarded request succeeds
    // whatever the other flags say.
    bool _isRewardedDisabled = false;
    bool _isInterstitialDisabled = false;
    // With two interstitials completed in one level and one in the next, the stage count reads 1
    // and the total 3.
    int _stageInterstitialCounter = 0;
    int _stageRewardedCounter = 0;
    int _totalInterstitialCounter = 0;
    int _totalRewardedCounter = 0;

    engine::Event<> _rewardedAvailabilityChanged;
    engine::Event<> _interstitialAvailabilityChanged;
    engine::Event<std::string> _rewardedAdShown;
    engine::Event<std::string> _interstitialAdShown;
    // Filled by Init and needed by Kill to remove exactly that subscription.
    engine::EventHandle _levelSwitchedHandle;
};

}  // namespace ZanthGames::Monetization::Testing
