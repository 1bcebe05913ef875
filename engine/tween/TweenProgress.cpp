#include "engine/tween/TweenProgress.h"

namespace engine::tween_detail {

float CurveProgress(const TweenData& t, float raw) {
    const auto& keys = t.extras->easeCurve.keys();
    if (keys.empty()) return raw;
    // The curve's own time runs from 0 to its last key.
    return t.extras->easeCurve.Evaluate(raw * keys.back().time);
}

}  // namespace engine::tween_detail
