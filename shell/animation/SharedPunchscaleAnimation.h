/*
 * Holds the punch settings that every registered holder shares; the base class calls CreateTween
 * when a holder needs a tween and does the playing.
 */
#pragma once
// The shared punch-scale recipe.
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "shell/animation/SharedAnimationBase.h"

class SharedPunchscaleAnimation : public SharedAnimationBase {
public:
    static void Reflect(engine::TypeBuilder<SharedPunchscaleAnimation>& t) {
        t.Base<SharedAnimationBase>("SharedAnimationBase")
            .Field("_duration", &SharedPunchscaleAnimation::_duration)
            .Field("_punchScale", &SharedPunchscaleAnimation::_punchScale)
            .Field("_vibrato", &SharedPunchscaleAnimation::_vibrato)
            .Field("_elasticity", &SharedPunchscaleAnimation::_elasticity)
            .Field("_useCurve", &SharedPunchscaleAnimation::_useCurve)
            .Field("_ease", &SharedPunchscaleAnimation::_ease)
            .Field("_easeCurve", &SharedPunchscaleAnimation::_easeCurve);
    }

protected:
    // The fields are read here, so changing them affects tweens made afterwards and not those
    // already registered.
    engine::Tween CreateTween(engine::Transform& transform) override;

private:
    float _duration = 0.2f;
    // The single value fills all three components, giving 0.2 on x, y and z.
    glm::vec3 _punchScale{0.2f};
    int _vibrato = 1;
    float _elasticity = 1;
    // Chooses _easeCurve when true and _ease when false; the other one is ignored.
    bool _useCurve = false;
    engine::Ease _ease = engine::Ease::Linear;
    engine::AnimationCurve _easeCurve;
};
