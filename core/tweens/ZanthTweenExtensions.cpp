/*
 * Forwards each tween request to the settings record that holds the tuned numbers and hands back
 * the tween or sequence the record builds. Image fills come in two forms, one taking a record and
 * one taking a shared asset that wraps such a record. Animator layer weights have no record: they
 * are animated through a getter and a setter, with the duration given by the caller.
 */
#include "core/tweens/ZanthTweenExtensions.h"

#include "engine/anim/Animator.h"

namespace ZanthGames::TweenExtensions {

engine::Tween ZanthTweenExtensions::DOScale(engine::Transform& transform, const ObjectScaleTweenSettings& settings) {
    return settings.CreateTween(transform);
}

engine::Tween ZanthTweenExtensions::DOPunchScale(engine::Transform& transform,
                                                 const ObjectPunchScaleTweenSettings& settings) {
    return settings.CreateTween(transform);
}

engine::Tween ZanthTweenExtensions::DOShakePosition(engine::Transform& transform,
                                                    const ObjectShakeTweenSettings& settings) {
    return settings.CreateTween(transform);
}

engine::Tween ZanthTweenExtensions::DOMove(engine::Transform& transform, const ObjectMoveTweenSettings& settings,
                                           const glm::vec3& finalPosition) {
    return settings.CreateTween(transform, finalPosition);
}

// With a parent given, finalPosition is a position under that parent, because the record reparents
// the transform before it moves.
engine::Tween ZanthTweenExtensions::DOLocalMove(engine::Transform& transform, const ObjectMoveTweenSettings& settings,
                                                const glm::vec3& finalPosition, engine::Transform* parent) {
    return settings.CreateLocalTween(transform, finalPosition, parent);
}

engine::Sequence ZanthTweenExtensions::DOJump(engine::Transform& transform, const ObjectJumpTweenSettings& settings,
                                              const glm::vec3& finalPosition) {
    return settings.CreateTween(transform, finalPosition);
}

engine::Sequence ZanthTweenExtensions::DOLocalJump(engine::Transform& transform,
                                                   const ObjectJumpTweenSettings& settings,
                                                   const glm::vec3& finalPosition, engine::Transform* parent) {
    return settings.CreateLocalTween(transform, finalPosition, parent);
}

engine::Tween ZanthTweenExtensions::DOFillAmount(engine::Image& image, const ImageFillTweenSettings& settings,
                                                 float fillAmount) {
    return settings.CreateTween(image, fillAmount);
}

engine::Tween ZanthTweenExtensions::DOFillAmount(engine::Image& image, const SharedImageFillTweenSettingsSO& settings,
                                                 float fillAmount) {
    return settings.Settings.CreateTween(image, fillAmount);
}

engine::Tween ZanthTweenExtensions::DOLayerWeight(engine::Animator& animator, int layer, float weight,
                                                  float duration) {
    engine::Animator* target = &animator;
    // The tween runs after this function has returned, so both lambdas copy the pointer and the
    // layer index instead of referring to a parameter that is gone by then. SetTarget ties the
    // tween to the animator those lambdas point at.
    return engine::Tween::To<float>([target, layer] { return target->GetLayerWeight(layer); },
                                    [target, layer](float value) { target->SetLayerWeight(layer, value); }, weight,
                                    duration)
        .SetTarget(target);
}

engine::Tween ZanthTweenExtensions::DOEnableLayer(engine::Animator& animator, int layer, bool enable, float duration) {
    // The duration is passed on unscaled: a layer at 0.75 enabled over 2 seconds still takes the
    // full 2 seconds to reach 1.
    return DOLayerWeight(animator, layer, enable ? 1.0f : 0.0f, duration);
}

}  // namespace ZanthGames::TweenExtensions
