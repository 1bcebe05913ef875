#pragma once
// The watch-a-video-for-a-reward button: asks the ad service for a rewarded
// ad under its caller id and reports the outcome through two callback
// lists. With a cooldown, a click starts it before the ad shows; with
// saving on, the remaining time survives disabling and app restarts by the
// UTC clock (saved at every save cycle while it counts, and at disable).
#include <string>

#include "core/services/ZanthLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_RewardedAdButton : public engine::Behaviour {
public:
    static constexpr const char* INTERVAL_SAVEKEY = "interval_{0}";
    static constexpr const char* COOLDOWN_SAVEKEY = "cooldown_{0}";
    static constexpr const char* TIME_SAVEKEY_PREFIX = "LastRecordedTime_";

    // Owners name the ad after what it rewards. A saved cooldown is kept
    // under the old id and the new id's saved cooldown is restored.
    void SetCallerId(const std::string& callerId);
    const std::string& CallerId() const { return _callerId; }

    // A disabled button answers a click with the not-available toast.
    bool Enabled() const { return _enabled; }
    // (Behaviour::SetEnabled switches the component; this only the answer to clicks.)
    void SetButtonEnabled(bool enabled) { _enabled = enabled; }
    float Timer() const { return _intervalTimer; }
    // Clamped at 0; redraws the text.
    void SetTimer(float seconds);
    bool OnCooldown() const { return _buttonOnCooldown; }

    // The click.
    void ShowRewardedAd();

    engine::CallbackList<> OnAdSuccess;
    engine::CallbackList<> OnAdFailure;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_RewardedAdButton>& t) {
        t.Field("_button", &UI_RewardedAdButton::_button)
            .Field("_callerId", &UI_RewardedAdButton::_callerId)
            .Field("OnAdSuccess", &UI_RewardedAdButton::OnAdSuccess)
            .Field("OnAdFailure", &UI_RewardedAdButton::OnAdFailure)
            .Field("_hasCooldown", &UI_RewardedAdButton::_hasCooldown)
            .Field("_intervalDuration", &UI_RewardedAdButton::_intervalDuration)
            .Field("_canSaveInterval", &UI_RewardedAdButton::_canSaveInterval)
            .Field("_buttonContentObject", &UI_RewardedAdButton::_buttonContentObject)
            .Field("_buttonCooldownObject", &UI_RewardedAdButton::_buttonCooldownObject)
            .Field("_timerText", &UI_RewardedAdButton::_timerText)
            .Method("ShowRewardedAd", &UI_RewardedAdButton::ShowRewardedAd)
            .Method("SetCallerId", &UI_RewardedAdButton::SetCallerId);
    }

private:
    std::string IntervalKey() const;
    std::string CooldownKey() const;
    std::string TimeKey() const { return TIME_SAVEKEY_PREFIX + IntervalKey(); }
    bool SavesInterval() const { return _hasCooldown && _canSaveInterval && !_callerId.empty(); }

    void StartCooldown();
    void SetCooldownLook(bool coolingDown);
    // readFlag: at creation (or for a new caller id) the saved flag decides
    // whether it cools down; on enable the flag in memory does.
    void Restore(bool readFlag);
    // The remaining time, the flag and the UTC time of saving, for the next save cycle.
    void UploadState() const;

    engine::Ref<engine::Button> _button;
    std::string _callerId;
    bool _hasCooldown = false;
    float _intervalDuration = 0;
    bool _canSaveInterval = false;
    engine::Ref<engine::GameObject> _buttonContentObject;
    engine::Ref<engine::GameObject> _buttonCooldownObject;
    engine::Ref<engine::Text> _timerText;

    float _intervalTimer = 0;
    bool _buttonOnCooldown = false;
    bool _canUpdate = false;
    bool _enabled = true;
    bool _created = false;

    engine::EventHandle _clickHandle;
    engine::EventHandle _onUpload;
};
