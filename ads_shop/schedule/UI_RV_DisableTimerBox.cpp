/*
 * Shows the countdown and drives its colour flash from one looping sequence that is built once,
 * then paused and played as needed. ActivateBox resets the look, UpdateTimerDisplay writes the
 * seconds and starts the flash, and OnDestroy kills the sequence.
 */
#include "ads_shop/schedule/UI_RV_DisableTimerBox.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/tween/UiTweens.h"

namespace ZanthGames::Monetization::RewardedAds {

void UI_RV_DisableTimerBox::Start() { EnsureSequence(); }

void UI_RV_DisableTimerBox::OnDestroy() {
    if (_sequenceBuilt) _flashSequence.Kill();
}

void UI_RV_DisableTimerBox::EnsureSequence() {
    // Without a background nothing is marked as built, so a later call can try again.
    if (_sequenceBuilt || !_background) return;
    _sequenceBuilt = true;
    _flashSequence = engine::Tween::Sequence()
                         .Append(engine::UiTween::ColorTo(*_background, _flashColor, _flashTime / 2))
                         .Append(engine::UiTween::ColorTo(*_background, _normalColor, _flashTime / 2))
                         .SetEase(_flashEase)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .Pause();
}

void UI_RV_DisableTimerBox::ActivateBox(bool on) {
    if (_disableTimerBox) _disableTimerBox->SetActive(on);
    // Paused before the colour is reset, or a running flash would paint over it.
    if (_sequenceBuilt) _flashSequence.Pause();
    if (on && _background) _background->SetColor(_normalColor);
}

void UI_RV_DisableTimerBox::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position + glm::vec3(0, 1, 0) * 0.35f + glm::vec3(0, 0, -1) * 1.15f);
}

void UI_RV_DisableTimerBox::UpdateTimerDisplay(float timerValue, float maxValue) {
    // The fraction is dropped: with maxValue 10 and timerValue 6.5, 3.5 becomes 3, so flashing
    // begins once less than 4 seconds remain.
    const int left = std::max(0, static_cast<int>(std::trunc(maxValue - timerValue)));
    if (_disableTimerText) _disableTimerText->SetText(fmt::format("{0}s", left));
    if (left <= FlashFromSeconds) {
        EnsureSequence();
        if (_sequenceBuilt && !_flashSequence.IsPlaying()) _flashSequence.Play();
    }
}

}  // namespace ZanthGames::Monetization::RewardedAds
