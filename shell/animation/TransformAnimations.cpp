/*
 * Three components animate their target transform, or their own when none is set. Look and move
 * build a new tween for each Play and kill the one before, because the destination may differ. The
 * scale punch has no destination, so it keeps one tween and rewinds it.
 */
#include "shell/animation/TransformAnimations.h"

#include "shell/animation/AnimationEase.h"

void TransformLookAnimation::Play() {
    // The position is read once, so the turn aims at where the object was when Play ran and does
    // not follow it.
    if (_lookAtTransform) Play(_lookAtTransform->position());
}

void TransformLookAnimation::Play(const glm::vec3& point) {
    engine::Transform& target = _targetTransform ? *_targetTransform : transform();
    // Without this a second Play would leave two tweens writing the same rotation.
    _tween.Kill();
    _tween = engine::Tween::LookAt(target, point, _duration, _axisConstraint);
    ApplyEase(_tween, _useAnimationCurve, _easeCurve, _ease);
}

// Play is overloaded, so its address is ambiguous by itself; the cast picks the version without
// parameters.
void TransformLookAnimation::Reflect(engine::TypeBuilder<TransformLookAnimation>& t) {
    t.Field("_targetTransform", &TransformLookAnimation::_targetTransform)
        .Field("_lookAtTransform", &TransformLookAnimation::_lookAtTransform)
        .Field("_useAnimationCurve", &TransformLookAnimation::_useAnimationCurve)
        .Field("_easeCurve", &TransformLookAnimation::_easeCurve)
        .Field("_ease", &TransformLookAnimation::_ease)
        .Field("_duration", &TransformLookAnimation::_duration)
        .Field("_axisConstraint", &TransformLookAnimation::_axisConstraint)
        .Method("Play", static_cast<void (TransformLookAnimation::*)()>(&TransformLookAnimation::Play));
}

void TransformMoveAnimation::Play() {
    // Without a destination nothing happens, and a move already running goes on.
    if (_destination) Play(_destination->position());
}

void TransformMoveAnimation::Play(const glm::vec3& point) {
    engine::Transform& target = _targetTransform ? *_targetTransform : transform();
    // The earlier move must stop first, or both would pull the target toward different points.
    _tween.Kill();
    _tween = engine::Tween::MoveIgnoringAxes(target, point, _duration, _ignoredAxis);
    ApplyEase(_tween, _useAnimationCurve, _easeCurve, _ease);
}

void TransformMoveAnimation::Reflect(engine::TypeBuilder<TransformMoveAnimation>& t) {
    t.Field("_targetTransform", &TransformMoveAnimation::_targetTransform)
        .Field("_destination", &TransformMoveAnimation::_destination)
        .Field("_useAnimationCurve", &TransformMoveAnimation::_useAnimationCurve)
        .Field("_easeCurve", &TransformMoveAnimation::_easeCurve)
        .Field("_ease", &TransformMoveAnimation::_ease)
        .Field("_duration", &TransformMoveAnimation::_duration)
        .Field("_ignoredAxis", &TransformMoveAnimation::_ignoredAxis)
        .Method("Play", static_cast<void (TransformMoveAnimation::*)()>(&TransformMoveAnimation::Play));
}

// Target and punch settings are read when the tween is made, so later changes wait until it is no
// longer active and gets rebuilt.
engine::Tween TransformPunchScaleAnimation::GetTween() {
    if (!_tween.IsActive()) {
        engine::Transform& target = _targetTransform ? *_targetTransform : transform();
        _tween = engine::Tween::PunchScale(target, _scale, _duration, _vibrato, _elasticity);
        // Kept alive so that Play can restart it after it completes, and paused so that merely
        // asking for the tween does not start it.
        _tween.SetAutoKill(false).Pause();
    }
    return _tween;
}

// Goes through the virtual GetTween, so a subclass that overrides it also changes what Play
// restarts.
void TransformPunchScaleAnimation::Play() { GetTween().Pause().Restart().Play(); }

void TransformPunchScaleAnimation::Reflect(engine::TypeBuilder<TransformPunchScaleAnimation>& t) {
    t.Field("_targetTransform", &TransformPunchScaleAnimation::_targetTransform)
        .Field("_duration", &TransformPunchScaleAnimation::_duration)
        .Field("_scale", &TransformPunchScaleAnimation::_scale)
        .Field("_vibrato", &TransformPunchScaleAnimation::_vibrato)
        .Field("_elasticity", &TransformPunchScaleAnimation::_elasticity)
        .Method("Play", &TransformPunchScaleAnimation::Play);
}
