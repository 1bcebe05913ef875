#pragma once
// Where one tween is in its run: the loops it counts and its progress through
// the current loop, before and after its ease.
#include <algorithm>

#include "engine/tween/TweenData.h"

namespace engine::tween_detail {

// Loops counted for completion: forever counts as one where a count is needed.
inline int LoopCount(const TweenData& t) { return t.loops < 0 ? 1 : std::max(1, t.loops); }

// 0..1 through `loop` at `position`, run backwards on the yoyo's way back.
float RawProgress(const TweenData& t, int loop, float position);
float EasedProgress(const TweenData& t, float raw);

}  // namespace engine::tween_detail
