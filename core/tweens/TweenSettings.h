#pragma once
// Designer-tuned tweens, embedded in components as small records: each
// plays itself on a target and returns the running tween or sequence, so
// callers can chain callbacks or kill it.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

struct ObjectScaleTweenSettings {
    float Duration = 0.25f;
    glm::vec3 EndScale{1.1f, 1.1f, 1.1f};
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1;

    engine::Tween CreateTween(engine::Transform& transform) const;
    static void Reflect(engine::TypeBuilder<ObjectScaleTweenSettings>& t);
};

struct ObjectPunchScaleTweenSettings {
    float Duration = 0.25f;
    glm::vec3 Punch{0.2f, 0.2f, 0.2f};
    int Vibrato = 10;
    float Elasticity = 1;
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1;

    engine::Tween CreateTween(engine::Transform& transform) const;
    static void Reflect(engine::TypeBuilder<ObjectPunchScaleTweenSettings>& t);
};

struct ObjectMoveTweenSettings {
    float Duration = 0.25f;
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1;

    // World space.
    engine::Tween CreateTween(engine::Transform& transform, const glm::vec3& endPosition) const;
    // Moves under `parent` first (keeping the world position) when one is given.
    engine::Tween CreateLocalTween(engine::Transform& transform, const glm::vec3& endLocalPosition,
                                   engine::Transform* parent = nullptr) const;
    static void Reflect(engine::TypeBuilder<ObjectMoveTweenSettings>& t);
};

struct ObjectJumpTweenSettings {
    float Duration = 0.4f;
    float JumpPower = 1;
    engine::Ease Ease = engine::Ease::Linear;
    // Kept for the files; jumps take no overshoot.
    float EaseOvershoot = 1;
    int JumpCount = 1;

    engine::Sequence CreateTween(engine::Transform& target, const glm::vec3& finalPosition) const;
    engine::Sequence CreateLocalTween(engine::Transform& target, const glm::vec3& finalPosition,
                                      engine::Transform* parent = nullptr) const;
    static void Reflect(engine::TypeBuilder<ObjectJumpTweenSettings>& t);
};

struct ObjectShakeTweenSettings {
    float Duration = 0.25f;
    glm::vec3 Strength{0.2f, 0, 0.2f};
    int Vibrato = 40;
    float Randomness = 90;
    bool Snapping = false;
    bool FadeOut = true;
    engine::ShakeRandomnessMode RandomnessMode = engine::ShakeRandomnessMode::Full;

    engine::Tween CreateTween(engine::Transform& transform) const;
    static void Reflect(engine::TypeBuilder<ObjectShakeTweenSettings>& t);
};

// How an object travels to its place in a stack or on a table.
enum class TravelType : std::int32_t { Jump = 0, Move = 1, Spawn = 2 };

struct ObjectTravelTweenSettings {
    ::TravelType TravelType = ::TravelType::Jump;
    float Duration = 1;
    float RotationDuration = 1;
    engine::RotateMode RotateMode = engine::RotateMode::Fast;
    float AnimPower = 1;
    int AnimCount = 1;
    bool UseCurve = false;
    engine::Ease Ease = engine::Ease::Linear;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The position part (jump, move, or placing at once with a scale punch)
    // and the turn to the Euler angles `finalLocalRotation`, run together.
    engine::Sequence CreateLocalMoveSequence(engine::Transform& objectTransform, const glm::vec3& finalLocalPosition,
                                             const glm::vec3& finalLocalRotation) const;
    static void Reflect(engine::TypeBuilder<ObjectTravelTweenSettings>& t);
};

struct ImageFillTweenSettings {
    float Duration = 0;
    // Unset: the tween library's default ease.
    engine::Ease Ease = engine::Ease::Unset;

    engine::Tween CreateTween(engine::Image& image, float fillAmount) const;
    static void Reflect(engine::TypeBuilder<ImageFillTweenSettings>& t);
};
