/*
 * Follows the registered ad service while the panel is enabled and turns its availability events
 * into the panel's callbacks. The two buttons' methods look the service up afresh and report
 * through the status text, catching standard exceptions so that a failure is displayed instead of
 * spreading.
 */
#include "ads_shop/ads/UI_Debug_AdsService.h"

#include <exception>

#include "core/services/ServiceLocator.h"

namespace ZanthGames::Monetization::Testing {

using ZanthGames::Services::ServiceLocator;

void UI_Debug_AdsService::OnEnable() {
    // Remembered so that OnDisable can tell whether the registered service is still the one
    // subscribed to.
    _subscribedTo = ServiceLocator::Get<IAdsService>();
    if (!_subscribedTo) return;
    _rewardedHandle = _subscribedTo->RewardedAdAvailabilityChanged().Subscribe([this] { ReportRewarded(); });
    _interstitialHandle = _subscribedTo->InterstitialAdAvailabilityChanged().Subscribe([this] { ReportInterstitial(); });
    // The events tell only of later changes, so the current state is reported once by hand.
    ReportRewarded();
    ReportInterstitial();
}

void UI_Debug_AdsService::OnDisable() {
    // The service may be gone already when the panel goes down with the scene.
    if (_subscribedTo && ServiceLocator::Get<IAdsService>() == _subscribedTo) {
        _subscribedTo->RewardedAdAvailabilityChanged().Unsubscribe(_rewardedHandle);
        _subscribedTo->InterstitialAdAvailabilityChanged().Unsubscribe(_interstitialHandle);
    }
    // Cleared in every case, so no pointer to a service that may be destroyed is kept until the
    // next enable.
    _subscribedTo = nullptr;
}

// Needs a non-null _subscribedTo, which holds while the subscriptions made in OnEnable are active.
void UI_Debug_AdsService::ReportRewarded() const {
    if (_subscribedTo->IsRewardedAdAvailable()) _onRewardedAvailable.Invoke();
    else _onRewardedUnavailable.Invoke();
}

void UI_Debug_AdsService::ReportInterstitial() const {
    if (_subscribedTo->IsInterstitialAdAvailable()) _onInterstitialAvailable.Invoke();
    else _onInterstitialUnavailable.Invoke();
}

void UI_Debug_AdsService::SetStatus(const std::string& text) const {
    if (_statusText) _statusText->SetText(text);
}

void UI_Debug_AdsService::ShowRewardedAd() {
    // The result can arrive after this panel is destroyed, so the callbacks hold a Ref and test it
    // before writing.
    engine::Ref<UI_Debug_AdsService> self(this);
    try {
        IAdsService* service = ServiceLocator::Get<IAdsService>();
        // Thrown into the catch below, so a missing service shows up as status text like any other
        // exception.
        if (!service) throw std::runtime_error("no ad service is registered");
        // With no ad available neither callback runs, and the status text keeps its earlier value.
        service->ShowRewardedAd(
            "DEBUG", [self] { if (self) self->SetStatus("Rewarded Ad: Success"); },
            [self] { if (self) self->SetStatus("Rewarded Ad: Failed"); });
    } catch (const std::exception& e) {
        SetStatus(std::string("Rewarded Ad: Exception - ") + e.what());
    }
}

void UI_Debug_AdsService::LoadInterstitial() {
    try {
        IAdsService* service = ServiceLocator::Get<IAdsService>();
        if (!service) throw std::runtime_error("no ad service is registered");
        service->LoadInterstitialAd();
        // Written once the call returns without throwing, whether or not an ad became available;
        // availability is reported through the event.
        SetStatus("Interstitial Ad: Loading");
    } catch (const std::exception& e) {
        SetStatus(std::string("Interstitial Ad: Exception - ") + e.what());
    }
}

}  // namespace ZanthGames::Monetization::Testing
