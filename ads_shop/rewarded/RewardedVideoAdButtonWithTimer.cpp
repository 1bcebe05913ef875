/*
 * Runs a rewarded button whose cooldown begins only after an ad succeeds. A click goes to ShowRV,
 * whose success callback invokes _onSuccess, and GoOnCooldown is a listener on that same list.
 * Update then counts down to zero and puts the full length back.
 */
#include "ads_shop/rewarded/RewardedVideoAdButtonWithTimer.h"

#include "ads_shop/ads/AdsManager.h"
#include "ads_shop/rewarded/RewardedAdTimerText.h"
#include "core/save/SaveManager.h"
#include "engine/loop/Time.h"

using ZanthGames::Monetization::AdsManager;

void RewardedVideoAdButtonWithTimer::Awake() {
    if (_button) _clickHandle = _button->onClick().AddListener([this] { ShowRV(); });
    _successHandle = _onSuccess.AddListener([this] { GoOnCooldown(); });
    // The full length is the default; a saved remainder replaces it below only if the saved flag
    // says the button was cooling down.
    SetTimer(_intervalDuration);
    if (!_canSaveInterval || !SaveManager::HasInstance()) return;
    bool coolingDown = false;
    if (SaveManager::TryDownload(_cooldownSaveKey, coolingDown, 0)) _buttonOnCooldown = coolingDown;
    float remaining = 0;
    if (_buttonOnCooldown && SaveManager::TryDownload(_intervalSaveKey, remaining, 0)) SetTimer(remaining);
    _onUpload = SaveManager::AddOnUpload([this] { SaveInterval(); });
}

void RewardedVideoAdButtonWithTimer::OnDestroy() {
    SaveManager::RemoveOnUpload(_onUpload);
    if (_button) _button->onClick().RemoveListener(_clickHandle);
}

void RewardedVideoAdButtonWithTimer::SetTimer(float seconds) {
    _intervalTimer = seconds;
    if (_timerText) _timerText->SetText(RewardedAdTimerText(std::max(seconds, 0.0f), _intervalDuration));
}

void RewardedVideoAdButtonWithTimer::SetButtonEnabled(bool enabled) {
    _enabled = enabled;
    RefreshInteractable();
}

void RewardedVideoAdButtonWithTimer::RefreshInteractable() {
    if (!_button) return;
    if (_hasTimer) {
        _button->SetInteractable(_enabled && !_buttonOnCooldown && AdsManager::RewardedAdIsAvailable());
        if (_buttonContentObject) _buttonContentObject->SetActive(!_buttonOnCooldown);
        if (_buttonCooldownObject) _buttonCooldownObject->SetActive(_buttonOnCooldown);
    } else {
        _button->SetInteractable(_enabled && AdsManager::RewardedAdIsAvailable());
    }
}

void RewardedVideoAdButtonWithTimer::Update() {
    if (_canCheckInteractability) RefreshInteractable();
    if (!_buttonOnCooldown) return;
    // The timer may step below zero, for example from 0.5 to -0.1 in a 0.6 second frame; SetTimer
    // clamps only the text.
    SetTimer(_intervalTimer - engine::Time::deltaTime());
    if (_intervalTimer <= 0) {
        _buttonOnCooldown = false;
        // Back at a positive length, the timer passes the check in SaveInterval, so the next save
        // stores the cleared flag over the old one.
        SetTimer(_intervalDuration);
    }
}

void RewardedVideoAdButtonWithTimer::ShowRV() {
    if (_buttonOnCooldown || !_showAd || !AdsManager::RewardedAdIsAvailable()) return;
    // The ad reports back later, when the button may be gone, so both callbacks test this
    // reference first.
    engine::Ref<RewardedVideoAdButtonWithTimer> self(this);
    AdsManager::ShowRewardedAd(
        _eventId, [self] { if (self) self->_onSuccess.Invoke(); }, [self] { if (self) self->_onFail.Invoke(); });
}

void RewardedVideoAdButtonWithTimer::GoOnCooldown() {
    // The timer is not set here: it already stands at the full length after a finished cooldown.
    if (_hasTimer) _buttonOnCooldown = true;
}

void RewardedVideoAdButtonWithTimer::SaveInterval() {
    if (!_canSaveInterval || _intervalTimer <= 0) return;
    SaveManager::Upload(_intervalSaveKey, _intervalTimer, 0);
    SaveManager::Upload(_cooldownSaveKey, _buttonOnCooldown, 0);
}
