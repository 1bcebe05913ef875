/*
 * Animates a button alert in two phases on one sequence: a rise with a fade-in, a wait, then a
 * further rise with a fade-out. Callers spawn it, set position, text and perhaps colour, then play
 * it; spawning clears the colour flag, so a colour set earlier is dropped. The lifetime is
 * stretched to cover the whole sequence and counts in the same unscaled time.
 */
#include "shell/effects/PlayableUIButtonAlert.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Screen.h"

void PlayableUIButtonAlert::Create() {
    PlayablePooledObject::Create();
    // Remembers the authored colour before any user can change it.
    if (_alertText) _defaultColor = _alertText->color();
}

void PlayableUIButtonAlert::Spawn() {
    PlayablePooledObject::Spawn();
    _colorSet = false;
}

float PlayableUIButtonAlert::GetFixedByScreen(float value) {
    // On a 960-pixel-high screen an authored 80 becomes 960 * 80 / 1920 = 40 pixels.
    return static_cast<float>(engine::Screen::height()) * value / DEFAULT_SCREEN_HEIGHT;
}

float PlayableUIButtonAlert::TweensDuration() const {
    // With the defaults: 0.2 + 0.25 + max(0.7, 0.5) = 1.15 s, well past the 0.2 s fade-in.
    const float second = _firstDesDuration + _delayOnMiddleWait + std::max(_fadeOutTime, _lastDesDuration);
    return std::max(_fadeInTime, second);
}

void PlayableUIButtonAlert::ResetTime() {
    // The authored lifetime of 1 s ends before the 1.15 s fade-out would; a
    // reused alert must not come back with its old tweens still running.
    _remainingTime = std::max(_lifeTime, TweensDuration());
}

float PlayableUIButtonAlert::LifetimeStep() const { return engine::Time::unscaledDeltaTime(); }

void PlayableUIButtonAlert::Play() {
    KillTweens();
    // Without a colour chosen since the spawn, the one left by the previous use is replaced by the
    // authored one.
    if (_alertText && !_colorSet) _alertText->SetColor(_defaultColor);
    engine::Transform& t = Transform();
    glm::vec3 start = t.position();
    // The lift is added to the current position, so a replay without a new SetPosition starts from
    // wherever the last one left the alert.
    start.y += GetFixedByScreen(_startUpValue);
    t.SetPosition(start);

    engine::Sequence sequence = engine::Tween::Sequence();
    sequence.Insert(0, engine::Tween::MoveY(t, start.y + GetFixedByScreen(_firstDesPointValue), _firstDesDuration)
                           .SetEase(_firstDesEase));
    if (_fader) sequence.Insert(0, engine::UiTween::Fade(*_fader, 1, _fadeInTime).SetEase(_fadeInEase));
    // The second phase starts at 0.2 + 0.25 = 0.45 s with the defaults.
    const float second = _firstDesDuration + _delayOnMiddleWait;
    if (_fader) sequence.Insert(second, engine::UiTween::Fade(*_fader, 0, _fadeOutTime).SetEase(_fadeOutEase));
    // Measured from the lifted start, not from the middle stop: placed at y = 500 on a
    // 1920-pixel-high screen, the alert starts at 580, pauses at 630 and ends at 750.
    sequence.Insert(second, engine::Tween::MoveY(t, start.y + GetFixedByScreen(_lastDesPointValue), _lastDesDuration)
                                .SetEase(_lastDesEase));
    sequence.SetEase(engine::Ease::Linear).SetUpdate(true).SetTarget(this);
}

PlayableUIButtonAlert& PlayableUIButtonAlert::SetPosition(float x, float y) {
    Transform().SetPosition({x, y, 0});
    return *this;
}

PlayableUIButtonAlert& PlayableUIButtonAlert::SetText(const std::string& text) {
    if (_alertText) _alertText->SetText(text);
    return *this;
}

PlayableUIButtonAlert& PlayableUIButtonAlert::SetColor(const engine::Color& colour) {
    if (_alertText) _alertText->SetColor(colour);
    // Keeps Play from putting the default colour back over this one.
    _colorSet = true;
    return *this;
}

void PlayableUIButtonAlert::Reflect(engine::TypeBuilder<PlayableUIButtonAlert>& t) {
    t.Base<PlayablePooledObject>("PlayablePooledObject")
        .Field("_alertText", &PlayableUIButtonAlert::_alertText)
        .Field("_fader", &PlayableUIButtonAlert::_fader)
        .Field("_fadeInTime", &PlayableUIButtonAlert::_fadeInTime)
        .Field("_fadeInEase", &PlayableUIButtonAlert::_fadeInEase)
        .Field("_fadeOutTime", &PlayableUIButtonAlert::_fadeOutTime)
        .Field("_fadeOutEase", &PlayableUIButtonAlert::_fadeOutEase)
        .Field("_startUpValue", &PlayableUIButtonAlert::_startUpValue)
        .Field("_firstDesPointValue", &PlayableUIButtonAlert::_firstDesPointValue)
        .Field("_firstDesDuration", &PlayableUIButtonAlert::_firstDesDuration)
        .Field("_firstDesEase", &PlayableUIButtonAlert::_firstDesEase)
        .Field("_lastDesPointValue", &PlayableUIButtonAlert::_lastDesPointValue)
        .Field("_lastDesDuration", &PlayableUIButtonAlert::_lastDesDuration)
        .Field("_lastDesEase", &PlayableUIButtonAlert::_lastDesEase)
        .Field("_delayOnMiddleWait", &PlayableUIButtonAlert::_delayOnMiddleWait);
}
