/*
 * Turns tuning structs into engine tweens: the create methods pass their fields to an engine
 * factory and return the result to the caller, and the Reflect methods list the fields by name.
 * Targets that differ from call to call, such as an end position or a fill amount, come in as
 * arguments and aren't part of the tuning. The local move and jump can first put the object under
 * another parent. The travel settings go further and combine a position or punch tween with a
 * rotation in one sequence.
 */
#include "core/tweens/TweenSettings.h"

#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"

using engine::Tween;

engine::Tween ObjectScaleTweenSettings::CreateTween(engine::Transform& transform) const {
    return Tween::Scale(transform, EndScale, Duration).SetEase(Ease, EaseOvershoot);
}

void ObjectScaleTweenSettings::Reflect(engine::TypeBuilder<ObjectScaleTweenSettings>& t) {
    using S = ObjectScaleTweenSettings;
    t.Field("Duration", &S::Duration)
        .Field("EndScale", &S::EndScale)
        .Field("Ease", &S::Ease)
        .Field("EaseOvershoot", &S::EaseOvershoot);
}

engine::Tween ObjectPunchScaleTweenSettings::CreateTween(engine::Transform& transform) const {
    return Tween::PunchScale(transform, Punch, Duration, Vibrato, Elasticity).SetEase(Ease, EaseOvershoot);
}

void ObjectPunchScaleTweenSettings::Reflect(engine::TypeBuilder<ObjectPunchScaleTweenSettings>& t) {
    using S = ObjectPunchScaleTweenSettings;
    t.Field("Duration", &S::Duration)
        .Field("Punch", &S::Punch)
        .Field("Vibrato", &S::Vibrato)
        .Field("Elasticity", &S::Elasticity)
        .Field("Ease", &S::Ease)
        .Field("EaseOvershoot", &S::EaseOvershoot);
}

engine::Tween ObjectMoveTweenSettings::CreateTween(engine::Transform& transform, const glm::vec3& endPosition) const {
    return Tween::Move(transform, endPosition, Duration, false).SetEase(Ease, EaseOvershoot);
}

engine::Tween ObjectMoveTweenSettings::CreateLocalTween(engine::Transform& transform, const glm::vec3& endLocalPosition,
                                                        engine::Transform* parent) const {
    // The parent is set before the tween is made because endLocalPosition is meant in the new
    // parent's space. With a null parent the object stays where it is in the hierarchy, and the
    // position is local to its present parent.
    if (parent) transform.SetParent(parent, true);
    return Tween::LocalMove(transform, endLocalPosition, Duration, false).SetEase(Ease, EaseOvershoot);
}

void ObjectMoveTweenSettings::Reflect(engine::TypeBuilder<ObjectMoveTweenSettings>& t) {
    using S = ObjectMoveTweenSettings;
    t.Field("Duration", &S::Duration).Field("Ease", &S::Ease).Field("EaseOvershoot", &S::EaseOvershoot);
}

engine::Sequence ObjectJumpTweenSettings::CreateTween(engine::Transform& target, const glm::vec3& finalPosition) const {
    return Tween::Jump(target, finalPosition, JumpPower, JumpCount, Duration, false).SetEase(Ease);
}

engine::Sequence ObjectJumpTweenSettings::CreateLocalTween(engine::Transform& target, const glm::vec3& finalPosition,
                                                           engine::Transform* parent) const {
    // Same order as in the local move: finalPosition is local to the new parent, so the object has
    // to be under it first.
    if (parent) target.SetParent(parent, true);
    return Tween::LocalJump(target, finalPosition, JumpPower, JumpCount, Duration, false).SetEase(Ease);
}

void ObjectJumpTweenSettings::Reflect(engine::TypeBuilder<ObjectJumpTweenSettings>& t) {
    using S = ObjectJumpTweenSettings;
    t.Field("Duration", &S::Duration)
        .Field("JumpPower", &S::JumpPower)
        .Field("Ease", &S::Ease)
        .Field("EaseOvershoot", &S::EaseOvershoot)
        .Field("JumpCount", &S::JumpCount);
}

engine::Tween ObjectShakeTweenSettings::CreateTween(engine::Transform& transform) const {
    // No ease is set here, unlike in the scale, move and jump settings; the shake is shaped by its
    // own fields alone.
    return Tween::ShakePosition(transform, Duration, Strength, Vibrato, Randomness, Snapping, FadeOut, RandomnessMode);
}

void ObjectShakeTweenSettings::Reflect(engine::TypeBuilder<ObjectShakeTweenSettings>& t) {
    using S = ObjectShakeTweenSettings;
    t.Field("Duration", &S::Duration)
        .Field("Strength", &S::Strength)
        .Field("Vibrato", &S::Vibrato)
        .Field("Randomness", &S::Randomness)
        .Field("Snapping", &S::Snapping)
        .Field("FadeOut", &S::FadeOut)
        .Field("RandomnessMode", &S::RandomnessMode);
}

engine::Sequence ObjectTravelTweenSettings::CreateLocalMoveSequence(engine::Transform& objectTransform,
                                                                    const glm::vec3& finalLocalPosition,
                                                                    const glm::vec3& finalLocalRotation) const {
    // Each branch below assigns this, the default included, so the sequence gets a real tween
    // whatever TravelType holds.
    engine::Tween position;
    switch (TravelType) {
        // The leading :: is needed because the field TravelType hides the enum of the same name
        // inside this struct.
        case ::TravelType::Jump:
            // AnimPower and AnimCount change meaning with the travel type: jump power and jump
            // count here, punch size and vibrato in the default branch, and unused for Move.
            position = Tween::LocalJump(objectTransform, finalLocalPosition, AnimPower, AnimCount, Duration);
            break;
        case ::TravelType::Move:
            position = Tween::LocalMove(objectTransform, finalLocalPosition, Duration);
            break;
        default:
            // Any other type doesn't travel: the object is put at its final position during this
            // call, before the sequence is even built, and only its scale is animated. An
            // AnimPower of 0.2 punches by (0.2, 0.2, 0.2), with the elasticity fixed at 1.
            objectTransform.SetLocalPosition(finalLocalPosition);
            position = Tween::PunchScale(objectTransform, glm::vec3(AnimPower), Duration, AnimCount, 1);
            break;
    }
    // The rotation has a duration of its own, so it may end before or after the position tween it
    // is joined to.
    engine::Tween rotation = Tween::LocalRotate(objectTransform, finalLocalRotation, RotationDuration, RotateMode);
    engine::Sequence sequence = Tween::Sequence();
    sequence.Append(position).Join(rotation);
    // The easing is set on the sequence, not on the two tweens, so one curve shapes both together.
    // With UseCurve on, Curve replaces Ease, which is then ignored.
    if (UseCurve) sequence.SetEase(Curve);
    else sequence.SetEase(Ease);
    return sequence;
}

void ObjectTravelTweenSettings::Reflect(engine::TypeBuilder<ObjectTravelTweenSettings>& t) {
    using S = ObjectTravelTweenSettings;
    t.Field("TravelType", &S::TravelType)
        .Field("Duration", &S::Duration)
        .Field("RotationDuration", &S::RotationDuration)
        .Field("RotateMode", &S::RotateMode)
        .Field("AnimPower", &S::AnimPower)
        .Field("AnimCount", &S::AnimCount)
        .Field("UseCurve", &S::UseCurve)
        .Field("Ease", &S::Ease)
        .Field("Curve", &S::Curve);
}

engine::Tween ImageFillTweenSettings::CreateTween(engine::Image& image, float fillAmount) const {
    // The method is const and takes the image and fill amount per call, so one settings object can
    // serve several bars, as SharedImageFillTweenSettingsSO intends.
    return engine::UiTween::FillAmount(image, fillAmount, Duration).SetEase(Ease);
}

void ImageFillTweenSettings::Reflect(engine::TypeBuilder<ImageFillTweenSettings>& t) {
    t.Field("Duration", &ImageFillTweenSettings::Duration).Field("Ease", &ImageFillTweenSettings::Ease);
}
