/*
 * Holds the references and colours of the countdown box together with the flash sequence made from
 * them. The box keeps no clock: its owner passes the times to UpdateTimerDisplay on every change.
 * The flash time is read once, when the sequence is built, so a later change to it does not reach
 * that sequence.
 */
#pragma once
// The world-space countdown beside a pickup waiting for the player: whole
// seconds left ("7s"), flashing from three seconds on.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZanthGames::Monetization::RewardedAds {

class UI_RV_DisableTimerBox : public engine::Behaviour {
public:
    static constexpr int FlashFromSeconds = 3;

    void ActivateBox(bool on);
    // 0.35 above and 1.15 behind the point along the world axes.
    void SetPosition(const glm::vec3& position);
    // timerValue counts up toward maxValue; the text shows the difference, held at zero once the
    // timer runs past the end.
    void UpdateTimerDisplay(float timerValue, float maxValue);
    bool IsFlashing() const { return _flashSequence.IsPlaying(); }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_RV_DisableTimerBox>& t) {
        using S = UI_RV_DisableTimerBox;
        t.Field("_disableTimerBox", &S::_disableTimerBox)
            .Field("_disableTimerText", &S::_disableTimerText)
            .Field("_flashTime", &S::_flashTime)
            .Field("_flashEase", &S::_flashEase)
            .Field("_background", &S::_background)
            .Field("_normalColor", &S::_normalColor)
            .Field("_flashColor", &S::_flashColor);
    }

private:
    void EnsureSequence();

    engine::Ref<engine::GameObject> _disableTimerBox;
    engine::Ref<engine::Text> _disableTimerText;
    // Split evenly between the two colour moves: 0.5 gives 0.25 to _flashColor and 0.25 back.
    float _flashTime = 0.5f;
    engine::Ease _flashEase = engine::Ease::InOutSine;
    engine::Ref<engine::Image> _background;
    engine::Color _normalColor{1, 1, 1, 1};
    engine::Color _flashColor{1, 0.2f, 0.2f, 1};
    engine::Sequence _flashSequence;
    // Set once by EnsureSequence; the sequence is paused, played or killed only when this is true.
    bool _sequenceBuilt = false;
};

}  // namespace ZanthGames::Monetization::RewardedAds
