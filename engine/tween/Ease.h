#pragma once
// Easing functions: the standard family of in, out and in-out curves that
// shape a tween's progress. Values are numbers in files, in this order.
namespace engine {

enum class Ease : int {
    Unset = 0,  // the tween library's default ease (Tween::defaultEase())
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Custom = 100,  // set by SetEase(curve); not an ease of its own
};

// The usual overshoot of the back eases (about 10% past the end).
inline constexpr float kDefaultEaseOvershoot = 1.70158f;

// Progress at `t` in 0..1 (0 at the start, 1 at the end). `overshootOrAmplitude`
// is the overshoot of the back eases and the amplitude of the elastic ones
// (below 1 counts as 1); `period` is the elastic period as a share of the
// duration (0: 0.3, or 0.45 for in-out). Unset and Custom evaluate as linear.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultEaseOvershoot, float period = 0);

// Whether an ease reads the overshoot or amplitude and period.
constexpr bool EaseHasShape(Ease ease) { return ease >= Ease::InElastic && ease <= Ease::InOutBack; }

}  // namespace engine
