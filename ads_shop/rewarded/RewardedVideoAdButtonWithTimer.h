/*
 * Declares a button component that scenes configure through reflected fields and that other
 * objects can drive through ShowRV and GoOnCooldown. The cooldown is two values that belong
 * together, a flag and the seconds left, and both are saved under their own keys. The availability
 * check, the enabled switch and the cooldown are combined into one interactable state, recomputed
 * each frame unless that is turned off.
 */
#pragma once
// A simpler rewarded button: interactable only while an ad is available and
// it is not cooling down; a success starts its cooldown, which is saved and
// restored without counting the time the app was closed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardedVideoAdButtonWithTimer : public engine::Behaviour {
public:
    bool Enabled() const { return _enabled; }
    // Refreshes the interactable state at once.
    void SetButtonEnabled(bool enabled);
    float Timer() const { return _intervalTimer; }
    // Changes the seconds left and the text, but neither starts nor ends a cooldown.
    void SetTimer(float seconds);
    bool OnCooldown() const { return _buttonOnCooldown; }

    void ShowRV();
    // Does nothing when _hasTimer is off.
    void GoOnCooldown();
    // Runs at each save upload once Awake has hooked it up; it skips a timer at or below zero.
    void SaveInterval();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<RewardedVideoAdButtonWithTimer>& t) {
        using B = RewardedVideoAdButtonWithTimer;
        t.Field("_eventId", &B::_eventId)
            .Field("_button", &B::_button)
            .Field("_canCheckInteractability", &B::_canCheckInteractability)
            .Field("_hasTimer", &B::_hasTimer)
            .Field("_intervalDuration", &B::_intervalDuration)
            .Field("_canSaveInterval", &B::_canSaveInterval)
            .Field("_intervalSaveKey", &B::_intervalSaveKey)
            .Field("_cooldownSaveKey", &B::_cooldownSaveKey)
            .Field("_buttonContentObject", &B::_buttonContentObject)
            .Field("_buttonCooldownObject", &B::_buttonCooldownObject)
            .Field("_timerText", &B::_timerText)
            .Field("_showAd", &B::_showAd)
            .Field("_onSuccess", &B::_onSuccess)
            .Field("_onFail", &B::_onFail)
            .Method("ShowRV", &B::ShowRV)
            .Method("GoOnCooldown", &B::GoOnCooldown);
    }

private:
    void RefreshInteractable();

    std::string _eventId;
    engine::Ref<engine::Button> _button;
    // When false, Update no longer refreshes the button, and SetButtonEnabled is what still does.
    bool _canCheckInteractability = true;
    bool _hasTimer = true;
    // Seconds; from 3600 up the text gains an hours part.
    float _intervalDuration = 0;
    bool _canSaveInterval = false;
    std::string _intervalSaveKey;
    std::string _cooldownSaveKey;
    engine::Ref<engine::GameObject> _buttonContentObject;
    engine::Ref<engine::GameObject> _buttonCooldownObject;
    engine::Ref<engine::Text> _timerText;
    // When false, a click does nothing, even with an ad available.
    bool _showAd = true;
    engine::CallbackList<> _onSuccess;
    engine::CallbackList<> _onFail;

    bool _buttonOnCooldown = false;
    // Seconds left while cooling down, otherwise normally the full length.
    float _intervalTimer = 0;
    bool _enabled = true;

    engine::EventHandle _clickHandle;
    engine::EventHandle _successHandle;
    engine::EventHandle _onUpload;
};
