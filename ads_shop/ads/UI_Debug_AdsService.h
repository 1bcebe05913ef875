#pragma once
// The debug panel of the ad service: shows both availabilities through
// designer-wired callbacks and tries a rewarded ad or an interstitial load,
// writing the outcome (or what the service threw) as status text.
#include "ads_shop/ads/IAdsService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace ZanthGames::Monetization::Testing {

class UI_Debug_AdsService : public engine::Behaviour {
public:
    void ShowRewardedAd();
    void LoadInterstitial();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_Debug_AdsService>& t) {
        t.Field("_statusText", &UI_Debug_AdsService::_statusText)
            .Field("_onRewardedAvailable", &UI_Debug_AdsService::_onRewardedAvailable)
            .Field("_onRewardedUnavailable", &UI_Debug_AdsService::_onRewardedUnavailable)
            .Field("_onInterstitialAvailable", &UI_Debug_AdsService::_onInterstitialAvailable)
            .Field("_onInterstitialUnavailable", &UI_Debug_AdsService::_onInterstitialUnavailable)
            .Method("ShowRewardedAd", &UI_Debug_AdsService::ShowRewardedAd)
            .Method("LoadInterstitial", &UI_Debug_AdsService::LoadInterstitial);
    }

private:
    void ReportRewarded() const;
    void ReportInterstitial() const;
    void SetStatus(const std::string& text) const;

    engine::Ref<engine::Text> _statusText;
    engine::CallbackList<> _onRewardedAvailable;
    engine::CallbackList<> _onRewardedUnavailable;
    engine::CallbackList<> _onInterstitialAvailable;
    engine::CallbackList<> _onInterstitialUnavailable;

    IAdsService* _subscribedTo = nullptr;
    engine::EventHandle _rewardedHandle;
    engine::EventHandle _interstitialHandle;
};

}  // namespace ZanthGames::Monetization::Testing
