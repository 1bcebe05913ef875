#pragma once
// What a tweener reads and writes: a transform's position, rotation or scale,
// or a value through its getter and setter.
#include "engine/tween/TweenData.h"

namespace engine::tween_detail {

// Takes the start (and, for relative tweens, the end) from the current value.
void StartValues(TweenData& t);
// Writes the value at `position` into `loop`; a destroyed target is left alone.
void ApplyValue(TweenData& t, int loop, float position);

}  // namespace engine::tween_detail
