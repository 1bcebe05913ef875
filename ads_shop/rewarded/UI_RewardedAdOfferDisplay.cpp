/*
 * Presents one rewarded offer at a time and passes its outcome to whoever asked for it. Show
 * stores the three callbacks, fills the panel through Display and raises the open event. The watch
 * button's success and failure lists, wired once in Awake, call the matching stored callback and
 * then ClearAndClose. Cancel does the same with the cancel callback, while the returned token
 * closes the panel without calling any of them.
 */
#include "ads_shop/rewarded/UI_RewardedAdOfferDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "ads_shop/pickups/RewardedAdOfferOverriderMoney.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferVisualObject.h"
#include "core/services/ServiceLocator.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

using ZanthGames::Monetization::OperationCancellationToken;
using ZanthGames::Services::ServiceLocator;

void UI_RewardedAdOfferDisplay::Awake() {
    UIPanel::Awake();
    ServiceLocator::Register<IRewardedAdOfferDisplay>(this);
    // One token is created here and handed out by each successful Show, so callers don't own it
    // and it lives as long as the panel component.
    _closePanelOperation = std::make_unique<OperationCancellationToken>([this] { ClearAndClose(); });
    if (!_rvButton) {
        ZanthLogger::LogError("UI_RewardedAdOfferDisplay has no watch button; its offers can only be cancelled", this);
        return;
    }
    _successHandle = _rvButton->OnAdSuccess.AddListener([this] {
        // The callback is copied before the call, so it stays alive while it runs even if the
        // member is cleared or replaced meanwhile.
        if (Callback success = _successCallback) success();
        ClearAndClose();
    });
    _failureHandle = _rvButton->OnAdFailure.AddListener([this] {
        if (Callback fail = _failCallback) fail();
        ClearAndClose();
    });
}

void UI_RewardedAdOfferDisplay::OnDestroy() {
    ServiceLocator::Unregister<IRewardedAdOfferDisplay>(this);
    if (_rvButton) {
        _rvButton->OnAdSuccess.RemoveListener(_successHandle);
        _rvButton->OnAdFailure.RemoveListener(_failureHandle);
    }
    UIPanel::OnDestroy();
}

OperationCancellationToken* UI_RewardedAdOfferDisplay::Show(const IRewardedAdDataHolder* rewardInfo,
                                                            Callback onSuccess, Callback onCancel, Callback onFail) {
    // Refused before any member changes, so the offer on screen keeps its callbacks.
    if (Panel() && Panel()->activeSelf()) return nullptr;
    if (!rewardInfo) {
        ZanthLogger::LogError("UI_RewardedAdOfferDisplay was asked to show no offer; nothing opens", this);
        return nullptr;
    }
    _successCallback = std::move(onSuccess);
    _cancelCallback = std::move(onCancel);
    _failCallback = std::move(onFail);
    _rewardInfo = rewardInfo;
    // The contents are filled before the open event is raised, so listeners to that event find the
    // new offer in place.
    Display(*rewardInfo);
    if (OpenCloseEventSO* event = OpenCloseEvent()) event->RaiseOnOpen();
    return _closePanelOperation.get();
}

void UI_RewardedAdOfferDisplay::Display(const IRewardedAdDataHolder& rewardInfo) {
    if (engine::RectTransform* parent = _visualObject2DParent.get()) {
        // Removes the previous offer's visual, even if the new offer ends up with no template at
        // all.
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(child->gameObject());
        const engine::Template* look = rewardInfo.UiVisualObject2D() ? rewardInfo.UiVisualObject2D() : _defaultVisualObject2D;
        if (look) {
            engine::GameObject& instance = engine::Instantiate(*look, &parent->transform());
            // Filled on the instance: the template is shared by every offer that uses it.
            if (auto* visual = instance.GetComponentInChildren<UI_RewardedAdOfferVisualObject>(true))
                visual->SetData(rewardInfo.Label(), RewardText(rewardInfo));
        }
    }
    // Passed on even when null, so the renderer is told about an offer that has no 3D visual.
    if (_visualObject3DRenderer) _visualObject3DRenderer->SetRenderObject(rewardInfo.UiVisualObject3D());
    if (_timerBox) _timerBox->SetActive(rewardInfo.HasLimitedEffectDuration());
    // This also switches the button to the cooldown saved for this offer's id, if it uses one.
    if (_rvButton) _rvButton->SetCallerId(rewardInfo.RVId());
    if (rewardInfo.HasLimitedEffectDuration() && _timerText) _timerText->SetText(DurationText(rewardInfo.EffectDuration()));
}

std::string UI_RewardedAdOfferDisplay::RewardText(const IRewardedAdDataHolder& rewardInfo) {
    using ZanthGames::Monetization::RewardedAds::RewardedAdOfferOverriderMoney;
    // A money offer shows the amount it will really grant in this level.
    if (RewardedAdOfferOverriderMoney* overrider = RewardedAdOfferOverriderMoney::Instance())
        if (auto info = overrider->RequestData(&rewardInfo)) return info->Text;
    return rewardInfo.Text();
}

// Rounds down and shows at most two units: 5400 seconds give "1h 30m", 90 give "1m" and 45.9 give
// "45s". An exact hour reads "1h 0m".
std::string UI_RewardedAdOfferDisplay::DurationText(float seconds) {
    const double t = seconds;
    if (t >= 3600) {
        return fmt::format("{0}h {1}m", static_cast<long long>(std::floor(t / 3600)),
                           static_cast<long long>(std::floor(std::fmod(t, 3600) / 60)));
    }
    if (t >= 60) return fmt::format("{0}m", static_cast<long long>(std::floor(t / 60)));
    return fmt::format("{0}s", static_cast<long long>(std::floor(t)));
}

void UI_RewardedAdOfferDisplay::Cancel() {
    if (Callback cancel = _cancelCallback) cancel();
    ClearAndClose();
}

// The common end of success, failure, cancel and the token. The first two callbacks are dropped so
// that a late outcome from the watch button can't reach the owner of a closed offer.
void UI_RewardedAdOfferDisplay::ClearAndClose() {
    // The cancel callback stays until the next Show.
    _successCallback = nullptr;
    _failCallback = nullptr;
    if (_visualObject3DRenderer) _visualObject3DRenderer->ClearRenderObject();
    if (OpenCloseEventSO* event = OpenCloseEvent()) event->RaiseOnClose();
}
