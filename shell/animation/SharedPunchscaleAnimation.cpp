/*
 * Builds the punch tween from the recipe's fields and eases it; pausing and keeping it alive are
 * left to the base class.
 */
#include "shell/animation/SharedPunchscaleAnimation.h"

#include "shell/animation/AnimationEase.h"

engine::Tween SharedPunchscaleAnimation::CreateTween(engine::Transform& transform) {
    engine::Tween tween = engine::Tween::PunchScale(transform, _punchScale, _duration, _vibrato, _elasticity);
    return ApplyEase(tween, _useCurve, _easeCurve, _ease);
}
