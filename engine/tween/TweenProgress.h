#pragma once
// Where one tween is in its run: the loops it counts and its progress through
// the current loop, before and after its ease. Inline: every step of every
// tween goes through them.
#include <algorithm>

#include "engine/tween/TweenData.h"

namespace engine::tween_detail {

// Loops counted for completion: forever counts as one where a count is needed.
inline int LoopCount(const TweenData& t) { return t.loops < 0 ? 1 : std::max(1, t.loops); }

// 0..1 through `loop` at `position`, run backwards on the yoyo's way back.
inline float RawProgress(const TweenData& t, int loop, float position) {
    float raw = t.duration > 0 ? position / t.duration : (t.complete ? 1.0f : 0.0f);
    raw = std::clamp(raw, 0.0f, 1.0f);
    if (t.loopType == LoopType::Yoyo && (loop % 2) == 1) raw = 1 - raw;
    return raw;
}

// Progress along a custom ease curve.
float CurveProgress(const TweenData& t, float raw);

inline float EasedProgress(const TweenData& t, float raw) {
    if (t.ease == Ease::Custom) return CurveProgress(t, raw);
    // Only the back and elastic eases take a shape, kept beside the slot.
    if (EaseHasShape(t.ease)) return EaseValue(t.ease, raw, t.extras->overshoot, t.extras->period);
    return EaseValue(t.ease, raw);
}

}  // namespace engine::tween_detail
