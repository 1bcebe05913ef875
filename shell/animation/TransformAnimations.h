#pragma once
// One-shot transform animations that designers trigger from callbacks:
// turn to look at something, move somewhere, punch the scale.
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Axis.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

class TransformLookAnimation : public engine::Behaviour {
public:
    // Looks at the look-at transform, when there is one.
    void Play();
    void Play(const glm::vec3& point);

    static void Reflect(engine::TypeBuilder<TransformLookAnimation>& t);

private:
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _lookAtTransform;
    bool _useAnimationCurve = false;
    engine::AnimationCurve _easeCurve;
    engine::Ease _ease = engine::Ease::InOutSine;
    float _duration = 1;
    // The axes the rotation may use; none means all of them.
    engine::Axis _axisConstraint = engine::Axis::None;
    engine::Tween _tween;
};

class TransformMoveAnimation : public engine::Behaviour {
public:
    void Play();
    // Ignored axes keep the value they have meanwhile.
    void Play(const glm::vec3& point);

    static void Reflect(engine::TypeBuilder<TransformMoveAnimation>& t);

private:
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _destination;
    bool _useAnimationCurve = false;
    engine::AnimationCurve _easeCurve;
    engine::Ease _ease = engine::Ease::InOutSine;
    float _duration = 1;
    engine::Axis _ignoredAxis = engine::Axis::None;
    engine::Tween _tween;
};

class TransformPunchScaleAnimation : public engine::Behaviour {
public:
    // Restarts the one kept tween from the start, however far it had got.
    void Play();
    // Made on first use and kept alive after completing.
    virtual engine::Tween GetTween();

    static void Reflect(engine::TypeBuilder<TransformPunchScaleAnimation>& t);

private:
    engine::Ref<engine::Transform> _targetTransform;
    float _duration = 0.2f;
    glm::vec3 _scale{0.2f};
    int _vibrato = 1;
    float _elasticity = 1;
    engine::Tween _tween;
};
