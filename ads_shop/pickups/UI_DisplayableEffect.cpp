/*
 * Takes one icon from growing in, through its countdown, to its removal. SetUpBoosterDisplay fills
 * the parts that are wired and starts the scale-up tween, then Update drains the time of a timed
 * effect. Running out of time and an outside call both go through Destroy, which raises the event
 * first and deletes the object only after the scale-down tween.
 */
#include "ads_shop/pickups/UI_DisplayableEffect.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/loop/Time.h"

namespace ZanthGames::Monetization::RewardedAds {

void UI_DisplayableEffect::SetUpBoosterDisplay(const IDisplayableEffect* effect, RVType type) {
    _effect = effect;
    _RVType = type;
    if (!effect) return;
    if (_icon) _icon->SetSprite(effect->Icon());
    _hasTimer = effect->HasLimitedEffectDuration();
    if (_timerBox) _timerBox->SetActive(_hasTimer);
    if (_timerFiller) _timerFiller->gameObject().SetActive(_hasTimer);
    if (_hasTimer) {
        _totalSeconds = _timer = effect->EffectDuration();
        if (_timerFiller) _timerFiller->SetFillAmount(1);
    }
    transform().SetLocalScale(glm::vec3(0));
    _scaleUpTweenSettings.CreateTween(transform());
}

std::string UI_DisplayableEffect::TimerText(float seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0f)));
    // Minutes wrap at the hour: 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

void UI_DisplayableEffect::Update() {
    if (!_hasTimer || _destoryed) return;
    _timer -= engine::Time::deltaTime();
    if (_timer <= 0) {
        _timer = 0;
        Destroy();
    }
    const std::string text = TimerText(_timer);
    for (const engine::Ref<engine::Text>& label : _timerText)
        if (label) label->SetText(text);
    if (_timerFiller && _totalSeconds > 0) _timerFiller->SetFillAmount(_timer / _totalSeconds);
}

void UI_DisplayableEffect::Destroy() {
    // The flag is set before the event is raised, so a listener that calls Destroy again returns
    // here and the event is raised once.
    if (_destoryed) return;
    _destoryed = true;
    Destroyed.Raise(_effect, _RVType);
    engine::Ref<engine::GameObject> self(&gameObject());
    _scaleDownTweenSettings.CreateTween(transform()).OnComplete([self] {
        if (self) engine::Destroy(*self.get());
    });
}

}  // namespace ZanthGames::Monetization::RewardedAds
