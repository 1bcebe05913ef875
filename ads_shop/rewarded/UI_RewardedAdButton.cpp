/*
 * Drives a rewarded button through click, cooldown and saving. ShowRewardedAd checks availability,
 * starts the cooldown and then asks the service for the ad. Update counts down only while the
 * component is enabled, and UploadState writes the remainder, the flag and the time. Restore reads
 * them back and subtracts the time that has passed since. All saved values are keyed by the caller
 * id, so SetCallerId has to store one cooldown before it loads another.
 */
#include "ads_shop/rewarded/UI_RewardedAdButton.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "ads_shop/ads/IAdsService.h"
#include "ads_shop/rewarded/RewardedAdTimerText.h"
#include "core/save/SaveManager.h"
#include "core/services/ServiceLocator.h"
#include "engine/loop/Time.h"
#include "engine/platform/Clock.h"
#include "shell/panels/ToastMessageManager.h"

using ZanthGames::Monetization::IAdsService;
using ZanthGames::Services::ServiceLocator;

// For the id "coins" this gives "interval_coins", and TimeKey puts its prefix in front of that.
std::string UI_RewardedAdButton::IntervalKey() const { return fmt::format(fmt::runtime(INTERVAL_SAVEKEY), _callerId); }
std::string UI_RewardedAdButton::CooldownKey() const { return fmt::format(fmt::runtime(COOLDOWN_SAVEKEY), _callerId); }

void UI_RewardedAdButton::SetTimer(float seconds) {
    _intervalTimer = std::max(seconds, 0.0f);
    if (_timerText) _timerText->SetText(RewardedAdTimerText(_intervalTimer, _intervalDuration));
}

void UI_RewardedAdButton::SetCooldownLook(bool coolingDown) {
    if (_buttonCooldownObject) _buttonCooldownObject->SetActive(coolingDown);
    if (_buttonContentObject) _buttonContentObject->SetActive(!coolingDown);
}

void UI_RewardedAdButton::Awake() {
    _created = true;
    Restore(/*readFlag=*/true);
    // While it counts, every save cycle keeps its state, so quitting the app
    // mid-cooldown loses nothing.
    if (SaveManager::HasInstance()) _onUpload = SaveManager::AddOnUpload([this] {
        if (enabled() && gameObject().activeInHierarchy() && _buttonOnCooldown && SavesInterval()) UploadState();
    });
}

void UI_RewardedAdButton::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

void UI_RewardedAdButton::OnEnable() {
    if (_button) _clickHandle = _button->onClick().AddListener([this] { ShowRewardedAd(); });
    if (_canSaveInterval) Restore(/*readFlag=*/false);
    // Without saving, the countdown simply goes on where it stopped.
    else if (_hasCooldown) _canUpdate = true;
}

void UI_RewardedAdButton::OnDisable() {
    if (SavesInterval()) UploadState();
    if (_button) _button->onClick().RemoveListener(_clickHandle);
    // Stops the countdown until OnEnable allows it again.
    _canUpdate = false;
}

void UI_RewardedAdButton::SetCallerId(const std::string& callerId) {
    if (callerId == _callerId) return;
    // Before Awake there is nothing to move, since Awake restores under whatever id is set by
    // then. Without a saved cooldown, a running countdown simply carries on under the new id.
    if (!_created || !_hasCooldown || !_canSaveInterval) {
        _callerId = callerId;
        return;
    }
    // The cooldown shown belongs to the old id: keep it there, then show the new id's.
    if (!_callerId.empty() && _buttonOnCooldown) UploadState();
    _callerId = callerId;
    // Restore leaves flag and timer as they are when the new id has nothing saved, so the old id's
    // values must be cleared first.
    _buttonOnCooldown = false;
    SetTimer(_intervalDuration);
    Restore(/*readFlag=*/true);
}

// Each pass begins again from the saved remainder rather than the one in memory, so running in
// both Awake and OnEnable does not subtract the time away twice.
void UI_RewardedAdButton::Restore(bool readFlag) {
    if (!_hasCooldown) return;
    if (!_callerId.empty() && SaveManager::HasInstance()) {
        if (readFlag) {
            bool stored = false;
            if (SaveManager::TryDownload(CooldownKey(), stored, 0)) _buttonOnCooldown = stored;
        }
        float interval = 0;
        if (_buttonOnCooldown && SaveManager::TryDownload(IntervalKey(), interval, 0)) {
            // Set before the time is read, so a missing or unreadable time still leaves the saved
            // remainder to count down.
            SetTimer(interval);
            std::int64_t packed = 0;
            if (SaveManager::TryDownload(TimeKey(), packed, 0)) {
                try {
                    const double away =
                        engine::Clock::UtcNow().SecondsSince(engine::DateTime::FromBinary(packed).ToUniversalTime());
                    // With 120 seconds saved and 45 seconds away, 75 remain; after 200 seconds
                    // away the result is held at 0 and the cooldown is over.
                    SetTimer(static_cast<float>(std::max(static_cast<double>(_intervalTimer) - away, 0.0)));
                    if (_intervalTimer <= 0) _buttonOnCooldown = false;
                } catch (const std::exception& e) {
                    ZanthLogger::LogError("Saved time under '" + TimeKey() + "' is not a date-time (" + e.what() +
                                              "); the remaining cooldown counts from now",
                                          this);
                }
            }
        }
        SetCooldownLook(_buttonOnCooldown);
    }
    _canUpdate = true;
}

void UI_RewardedAdButton::UploadState() const {
    if (!SaveManager::HasInstance()) return;
    // A zero remainder is not written, so an older value may stay stored; Restore reads it only
    // when the flag is set.
    if (_intervalTimer > 0) SaveManager::Upload(IntervalKey(), _intervalTimer, 0);
    SaveManager::Upload(CooldownKey(), _buttonOnCooldown, 0);
    SaveManager::Upload(TimeKey(), engine::Clock::UtcNow().ToBinary(), 0);
}

void UI_RewardedAdButton::Update() {
    if (!_canUpdate || !_buttonOnCooldown) return;
    SetTimer(_intervalTimer - engine::Time::deltaTime());
    if (_intervalTimer <= 0) {
        _buttonOnCooldown = false;
        SetCooldownLook(false);
        // The text shows the full length again, ready for the next click.
        SetTimer(_intervalDuration);
    }
}

void UI_RewardedAdButton::StartCooldown() {
    _buttonOnCooldown = true;
    SetTimer(_intervalDuration);
    SetCooldownLook(true);
    if (!SaveManager::HasInstance()) return;
    // The flag is written and a save forced at once, before the caller asks for the ad.
    SaveManager::Upload(CooldownKey(), true, 0);
    SaveManager::ForceSave();
}

void UI_RewardedAdButton::ShowRewardedAd() {
    IAdsService* ads = ServiceLocator::Get<IAdsService>();
    // Checked ahead of the cooldown, so a click that finds no ad shows the toast and costs no
    // cooldown.
    if (!_enabled || !ads || !ads->IsRewardedAdAvailable()) {
        const glm::vec3 at = transform().position();
        ToastMessageManager::ToastMessage("Ad Not Available", {at.x, at.y});
        return;
    }
    if (_hasCooldown) {
        // A click during the cooldown is ignored without a message.
        if (_buttonOnCooldown) return;
        StartCooldown();
    }
    // The outcome can arrive after the button is destroyed, so the callbacks hold a reference they
    // can test.
    engine::Ref<UI_RewardedAdButton> self(this);
    ads->ShowRewardedAd(
        _callerId, [self] { if (self) self->OnAdSuccess.Invoke(); },
        [self] { if (self) self->OnAdFailure.Invoke(); });
}
