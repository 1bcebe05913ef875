#pragma once
// The swings of punches and shakes: offsets from the start value along a
// path of turning points, eased from one to the next.
#include <glm/vec3.hpp>

#include "engine/tween/TweenData.h"

namespace engine::tween_detail {

// A shake's turning points, drawn from the random source when it starts.
void BuildShake(TweenData& t);
// The offset from the start at `progress` 0..1 of a punch or a shake.
glm::vec3 PathOffset(const TweenData& t, float progress);

}  // namespace engine::tween_detail
