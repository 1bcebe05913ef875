#include "engine/tween/TweenProgress.h"

namespace engine::tween_detail {

float RawProgress(const TweenData& t, int loop, float position) {
    float raw = t.duration > 0 ? position / t.duration : (t.complete ? 1.0f : 0.0f);
    raw = std::clamp(raw, 0.0f, 1.0f);
    if (t.loopType == LoopType::Yoyo && (loop % 2) == 1) raw = 1 - raw;
    return raw;
}

float EasedProgress(const TweenData& t, float raw) {
    if (t.ease == Ease::Custom) {
        const auto& keys = t.extras->easeCurve.keys();
        if (keys.empty()) return raw;
        // The curve's own time runs from 0 to its last key.
        return t.extras->easeCurve.Evaluate(raw * keys.back().time);
    }
    return EaseValue(t.ease, raw, t.overshoot, t.period);
}

}  // namespace engine::tween_detail
