/*
 * The component is the holder that the shared animation knows: it supplies the transform to
 * animate and adds its own delay, while the tween and its settings live in the animation. Without
 * an animation its calls do nothing.
 */
#pragma once
// Plays a shared animation on its own transform after a delay; registered
// with the animation while enabled.
#include "core/pools/ITransformHolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "shell/animation/SharedAnimationBase.h"

class DelayedSharedAnimator : public engine::Behaviour, public ITransformHolder {
public:
    // Read when the animation makes the tween, so a later change of _animatedTransform does not
    // redirect a tween that is still alive.
    engine::Transform& Transform() override { return _animatedTransform ? *_animatedTransform : transform(); }

    void Animate();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<DelayedSharedAnimator>& t) {
        t.Implements("ITransformHolder")
            .Field("_animation", &DelayedSharedAnimator::_animation)
            .Field("_animatedTransform", &DelayedSharedAnimator::_animatedTransform)
            .Field("_delay", &DelayedSharedAnimator::_delay)
            .Method("Animate", &DelayedSharedAnimator::Animate);
    }

private:
    engine::Routine AnimateAfterDelay();

    SharedAnimationBase* _animation = nullptr;
    engine::Ref<engine::Transform> _animatedTransform;
    float _delay = 0;
    // The wait in use, copied from _delay in Start; it is 0 before that, and later changes to
    // _delay do not reach it.
    float _waitDuration = 0;
};
