#pragma once
// One call form for the tween settings records, plus tweens of an
// animator layer's weight.
#include "core/tweens/SharedImageFillTweenSettingsSO.h"
#include "core/tweens/TweenSettings.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace ZanthGames::TweenExtensions {

class ZanthTweenExtensions {
public:
    static engine::Tween DOScale(engine::Transform& transform, const ObjectScaleTweenSettings& settings);
    static engine::Tween DOPunchScale(engine::Transform& transform, const ObjectPunchScaleTweenSettings& settings);
    static engine::Tween DOShakePosition(engine::Transform& transform, const ObjectShakeTweenSettings& settings);
    static engine::Tween DOMove(engine::Transform& transform, const ObjectMoveTweenSettings& settings,
                                const glm::vec3& finalPosition);
    static engine::Tween DOLocalMove(engine::Transform& transform, const ObjectMoveTweenSettings& settings,
                                     const glm::vec3& finalPosition, engine::Transform* parent = nullptr);
    static engine::Sequence DOJump(engine::Transform& transform, const ObjectJumpTweenSettings& settings,
                                   const glm::vec3& finalPosition);
    static engine::Sequence DOLocalJump(engine::Transform& transform, const ObjectJumpTweenSettings& settings,
                                        const glm::vec3& finalPosition, engine::Transform* parent = nullptr);
    static engine::Tween DOFillAmount(engine::Image& image, const ImageFillTweenSettings& settings, float fillAmount);
    static engine::Tween DOFillAmount(engine::Image& image, const SharedImageFillTweenSettingsSO& settings,
                                      float fillAmount);

    // From the layer's weight when the tween starts to `weight` after
    // `duration` seconds; destroying the animator stops it.
    static engine::Tween DOLayerWeight(engine::Animator& animator, int layer, float weight, float duration);
    // Fades the layer in to weight 1, or out to 0.
    static engine::Tween DOEnableLayer(engine::Animator& animator, int layer, bool enable, float duration);
};

}  // namespace ZanthGames::TweenExtensions
