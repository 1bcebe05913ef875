#pragma once
// The ease choice the animation helpers share: an authored curve, or a named ease.
#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Tween.h"

template <class TTween>
TTween& ApplyEase(TTween& tween, bool useCurve, const engine::AnimationCurve& curve, engine::Ease ease) {
    return useCurve ? tween.SetEase(curve) : tween.SetEase(ease);
}
