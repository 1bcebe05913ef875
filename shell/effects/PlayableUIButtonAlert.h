#pragma once
// The alert that rises and fades over a button that can't be pressed yet
// ("Not enough coins"). It lives on a screen canvas, so positions are pixels;
// its offsets are authored for a 1920-pixel-high screen and scale with it.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/effects/PlayablePooledObject.h"

class PlayableUIButtonAlert : public PlayablePooledObject {
public:
    static constexpr float DEFAULT_SCREEN_HEIGHT = 1920;

    void Create() override;
    void Spawn() override;
    // Fades in and rises, waits, then rises further while fading out; on unscaled time.
    void Play() override;
    void ResetTime() override;

    // World position with z = 0.
    PlayableUIButtonAlert& SetPosition(float x, float y);
    PlayableUIButtonAlert& SetText(const std::string& text);
    PlayableUIButtonAlert& SetColor(const engine::Color& colour);

    // `value` pixels of a 1920-pixel-high screen on this one.
    static float GetFixedByScreen(float value);
    // How long the tweens of one play run.
    float TweensDuration() const;

    static void Reflect(engine::TypeBuilder<PlayableUIButtonAlert>& t);

protected:
    // The tweens run on unscaled time; so does the lifetime that has to outlast them.
    float LifetimeStep() const override;

private:
    engine::Ref<engine::Text> _alertText;
    engine::Ref<engine::CanvasGroup> _fader;
    float _fadeInTime = 0.2f;
    engine::Ease _fadeInEase = engine::Ease::OutSine;
    float _fadeOutTime = 0.7f;
    engine::Ease _fadeOutEase = engine::Ease::OutQuint;
    float _startUpValue = 80;
    float _firstDesPointValue = 50;
    float _firstDesDuration = 0.2f;
    engine::Ease _firstDesEase = engine::Ease::OutSine;
    float _lastDesPointValue = 170;
    float _lastDesDuration = 0.5f;
    engine::Ease _lastDesEase = engine::Ease::OutQuint;
    float _delayOnMiddleWait = 0.25f;
    bool _colorSet = false;
    engine::Color _defaultColor = engine::Color::White();
};
