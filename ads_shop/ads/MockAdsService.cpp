/*
 * Simulates showing ads by steering each request through the configured flags. Both kinds of
 * full-screen ad run through ShowAd, which grants at once, ignores the request, fails it, or opens
 * the test panel and grants when that closes. Init and Kill bracket the subscription that restarts
 * the stage counters.
 */
#include "ads_shop/ads/MockAdsService.h"

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"
#include "shell/LevelManager.h"

namespace ZanthGames::Monetization::Testing {

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void MockAdsService::Init() {
    // The handler captures a bare this pointer and the event is static, so Kill must remove it
    // before the component goes away.
    _levelSwitchedHandle = LevelManager::LevelSwitched.Subscribe([this] { ResetStageCounters(); });
    ZanthLogger::LogMessage("MockAdsService.Init()");
}

void MockAdsService::Kill() {
    LevelManager::LevelSwitched.Unsubscribe(_levelSwitchedHandle);
    ZanthLogger::LogMessage("MockAdsService.Kill()");
}

void MockAdsService::OnAppPause(bool pause) {
    ZanthLogger::LogMessage(fmt::format("{0}.{1}.({2})", "MockAdsService", "OnAppPause", BoolText(pause)));
}

void MockAdsService::ResetStageCounters() {
    // The totals are left alone, since they span levels.
    _stageInterstitialCounter = 0;
    _stageRewardedCounter = 0;
}

void MockAdsService::ShowRewardedAd(const std::string& callerId, Callback onSuccess, Callback onFail) {
    ShowAd({"Rewarded", _isRewardedDisabled, _rewardedAdAvailable, _forceFailRewardedAd, _rewardedAdShown,
            _stageRewardedCounter, _totalRewardedCounter},
           callerId, std::move(onSuccess), std::move(onFail));
}

void MockAdsService::ShowInterstitialAd(const std::string& callerId, Callback onSuccess, Callback onFail) {
    ShowAd({"Interstitial", _isInterstitialDisabled, _interstitialAdAvailable, _forceFailInterstitialAd,
            _interstitialAdShown, _stageInterstitialCounter, _totalInterstitialCounter},
           callerId, std::move(onSuccess), std::move(onFail));
}

// The checks run in order of precedence: disabled, then unavailable, then forced failure, then a
// missing panel. A disabled kind is therefore granted even with no ad available and failure
// forced.
void MockAdsService::ShowAd(const AdKind& kind, const std::string& callerId, Callback onSuccess, Callback onFail) {
    const std::string show = fmt::format("MockAdsService.Show{0}Ad", kind.name);
    // These bind to the service's own members, not to the AdKind, which is a temporary that is
    // gone by the time the panel closes.
    int& stage = kind.stageCounter;
    int& total = kind.totalCounter;
    if (kind.disabled) {
        // There is no panel to wait for, so the caller is rewarded before the shown event is
        // raised and the counters rise.
        if (onSuccess) onSuccess();
        kind.shown.Raise(callerId);
        ZanthLogger::LogMessage(show + " > onSuccess()");
        ++stage;
        ++total;
        return;
    }
    if (!kind.available) return;
    ZanthLogger::LogMessage(show + "()");
    if (kind.forceFail) {
        ZanthLogger::LogMessage(show + " > onFail()");
        if (onFail) onFail();
        return;
    }
    if (!_mockAdvertisementDisplay) {
        // Nothing to watch the ad on: report it as failed rather than granting or hanging.
        ZanthLogger::LogError("MockAdsService has no test ad panel; the ad fails", this);
        if (onFail) onFail();
        return;
    }
    engine::Ref<MockAdsService> self(this);
    // The reward and the counting wait for the panel to close; the caller's callback runs even if
    // the service has been destroyed meanwhile.
    _mockAdvertisementDisplay->Show([self, onSuccess = std::move(onSuccess), &stage, &total] {
        if (onSuccess) onSuccess();
        // The counters belong to the service; a panel closed after it is gone counts nothing.
        if (self) {
            ++stage;
            ++total;
        }
    });
    kind.shown.Raise(callerId);
    ZanthLogger::LogMessage(show + " > onSuccess()");
}

void MockAdsService::LoadInterstitialAd() {
    // An ad that is already available is not loaded again, so listeners get no repeated event.
    if (_forceFailLoadInterstitialAd || _interstitialAdAvailable) return;
    SetIsInterstitialAdAvailable(true);
}

void MockAdsService::ShowBanner() {
    if (_mockBannerDisplay) _mockBannerDisplay->Show();
}

void MockAdsService::KillBanner() {
    if (_mockBannerDisplay) _mockBannerDisplay->Kill();
}

void MockAdsService::SetIsRewardedAdAvailable(bool available) {
    SetAvailability(_rewardedAdAvailable, "IsRewardedAdAvailable", _rewardedAvailabilityChanged, available);
}

void MockAdsService::SetIsInterstitialAdAvailable(bool available) {
    SetAvailability(_interstitialAdAvailable, "IsInterstitialAdAvailable", _interstitialAvailabilityChanged,
                    available);
}

void MockAdsService::SetAvailability(bool& field, const char* property, engine::Event<>& changed, bool value) {
    ZanthLogger::LogMessage(fmt::format("{0}.{1} = {2}", "MockAdsService", property, BoolText(value)));
    // Stored before raising, because listeners re-read the property and would otherwise see the
    // old value.
    field = value;
    changed.Raise();
}

}  // namespace ZanthGames::Monetization::Testing
