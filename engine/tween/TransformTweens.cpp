// The transform factories of Tween: moves, jumps, rotations, scales, punches and shakes.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using namespace tween_detail;

namespace {

// One bit per component with x lowest, so `1 << axis` picks component `axis` of a vec3, and all
// three bits make 7. A tween's mask names the components it moves.
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7;

// Starts every factory below: makes a tween with the transform as its target, hands the id back
// through `id` and returns the slot for the factory to fill in. The reference is for setup only,
// and what outlives the factory is the id in the returned handle. MakeJump finishes with its slot
// before it creates the sequence, so no reference here is used after another tween is made.
TweenManager::Data& Make(TweenId& id, Transform& t, Property property, Motion motion, float duration) {
    TweenManager& m = TweenManager::Current();
    id = m.NewTweener(property, motion, &t, duration);
    // Relies on an id the same manager has just made resolving to a slot, so there is no null
    // check, unlike lookups from a handle.
    return *m.Resolve(id);
}

// Sets only the end and how to get there. The start isn't read here, because a tween begins from
// whatever value the transform holds when it starts.
Tween Vector(Transform& t, Property property, const glm::vec3& to, std::uint8_t mask, float duration, bool snapping) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Lerp, duration);
    d.values.end = glm::vec4(to, 0);
    d.mask = mask;
    d.snapping = snapping;
    return Tween(id);
}

// The components of `end` other than `axis` stay 0 and don't matter, since the mask leaves them
// out. MoveY to 5 gives the end (0, 5, 0) with mask 1 << 1 = 2, so x and z are not pulled to 0.
Tween Axis1(Transform& t, Property property, int axis, float to, float duration, bool snapping) {
    glm::vec3 end(0);
    end[axis] = to;
    return Vector(t, property, end, static_cast<std::uint8_t>(1u << axis), duration, snapping);
}

// Wraps a single jump tween in a sequence, so an ease set on the result bends the whole flight,
// hops and travel together, rather than one part of it.
Sequence MakeJump(Transform& t, Property property, const glm::vec3& to, float power, int count, float duration,
                  bool snapping) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Jump, duration);
    d.values.end = glm::vec4(to, 0);
    // An infinite or NaN power becomes 0, which leaves travel without height.
    d.values.power = std::isfinite(power) ? power : 0;
    // At least one hop: a count of 0 or -3 gives 1.
    d.values.count = std::max(1, count);
    d.snapping = snapping;
    d.ease = Ease::Linear;  // the sequence's ease shapes the flight
    Sequence sequence = Tween::Sequence();
    // The target is set on the sequence too, because Tween::Kill(target) looks at top-level tweens
    // and the jump is now nested. The ease is set by hand because sequences don't get the default
    // ease on their own.
    sequence.Append(Tween(id)).SetTarget(&t).SetEase(Tween::defaultEase());
    return sequence;
}

// The angles are stored as given, not wrapped to 0..360: a target of 720 reaches the motion as
// 720, which FastBeyond360 needs in order to keep the extra turns.
Tween Rotation(Transform& t, Property property, const glm::vec3& euler, float duration, RotateMode mode) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Euler, duration);
    d.values.end = glm::vec4(euler, 0);
    d.rotateMode = mode;
    return Tween(id);
}

Tween Quaternion(Transform& t, Property property, const glm::quat& to, float duration) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Slerp, duration);
    // A unit target is kept as given, so the tween ends where SetRotation(to) would put it.
    const float length2 = glm::dot(to, to);
    // The test is on the squared length. A quaternion of length 2 has a squared length of 4 and is
    // scaled back to 1, and one of zero length comes out of glm::normalize as the identity.
    d.values.endQ = std::abs(length2 - 1.0f) < 1e-5f ? to : glm::normalize(to);
    return Tween(id);
}

// Swings of a punch or shake: `vibrato` a second, two at least.
int Swings(float vibrato, float duration) {
    // An infinite or NaN product counts as 0, since converting such a value to int is undefined.
    const float n = std::isfinite(vibrato * duration) ? vibrato * duration : 0;
    // The cap of 10000 keeps large products within int, and the cast drops the fraction. With a
    // vibrato of 10, 0.55 s gives 5.5 and so 5 swings, 0.05 s gives 0.5 and so the minimum of 2,
    // and 2000 s gives 20000, cut to 10000.
    return std::max(2, static_cast<int>(std::min(n, 10000.0f)));
}

// `end` holds the offset of the punch, not a value to arrive at, as the motion swings about the
// start and returns to it.
Tween Punch(Transform& t, Property property, const glm::vec3& punch, float duration, int vibrato, float elasticity,
            bool snapping) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Punch, duration);
    d.values.end = glm::vec4(punch, 0);
    d.extras->vibrato = static_cast<float>(vibrato);
    // Counts from the duration stored in the slot, not from the argument, so the swings agree with
    // the length the tween really has. The duration must therefore be in place first, which Make
    // sees to.
    d.values.count = Swings(d.extras->vibrato, d.duration);
    d.values.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    d.snapping = snapping;
    return Tween(id);
}

// `end` holds the largest swing per axis here, not a destination. The swing count comes from the
// stored duration, as in Punch.
Tween Shake(Transform& t, Property property, float duration, const glm::vec3& strength, int vibrato, float randomness,
            bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, property, Motion::Shake, duration);
    d.values.end = glm::vec4(strength, 0);
    d.extras->vibrato = static_cast<float>(vibrato);
    d.values.count = Swings(d.extras->vibrato, d.duration);
    // An angle in degrees, where 180 already allows every direction, so 270 is taken as 180.
    d.extras->randomness = std::clamp(randomness, 0.0f, 180.0f);
    d.snapping = snapping;
    d.extras->fadeOut = fadeOut;
    d.extras->randomnessMode = mode;
    return Tween(id);
}

}  // namespace

Tween Tween::Move(Transform& t, const glm::vec3& to, float duration, bool snapping) {
    return Vector(t, Property::Position, to, kXYZ, duration, snapping);
}
Tween Tween::MoveX(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::Position, 0, to, duration, snapping);
}
Tween Tween::MoveY(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::Position, 1, to, duration, snapping);
}
Tween Tween::MoveZ(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::Position, 2, to, duration, snapping);
}
Tween Tween::MoveIgnoringAxes(Transform& t, const glm::vec3& to, float duration, Axis ignored, bool snapping) {
    // Relies on Axis using the same bits as kX, kY and kZ. Ignoring y (2) gives 7 & ~2 = 5, which
    // moves x and z; ignoring all three leaves an empty mask.
    const auto mask = static_cast<std::uint8_t>(kXYZ & ~static_cast<unsigned>(ignored));
    return Vector(t, Property::Position, to, mask, duration, snapping);
}
Tween Tween::LocalMove(Transform& t, const glm::vec3& to, float duration, bool snapping) {
    return Vector(t, Property::LocalPosition, to, kXYZ, duration, snapping);
}
Tween Tween::LocalMoveX(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::LocalPosition, 0, to, duration, snapping);
}
Tween Tween::LocalMoveY(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::LocalPosition, 1, to, duration, snapping);
}
Tween Tween::LocalMoveZ(Transform& t, float to, float duration, bool snapping) {
    return Axis1(t, Property::LocalPosition, 2, to, duration, snapping);
}

Sequence Tween::Jump(Transform& t, const glm::vec3& to, float power, int count, float duration, bool snapping) {
    return MakeJump(t, Property::Position, to, power, count, duration, snapping);
}
Sequence Tween::LocalJump(Transform& t, const glm::vec3& to, float power, int count, float duration, bool snapping) {
    return MakeJump(t, Property::LocalPosition, to, power, count, duration, snapping);
}

Tween Tween::Rotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    return Rotation(t, Property::Rotation, euler, duration, mode);
}
Tween Tween::LocalRotate(Transform& t, const glm::vec3& euler, float duration, RotateMode mode) {
    return Rotation(t, Property::LocalRotation, euler, duration, mode);
}
// Turns by slerp between two orientations. A quaternion target carries no count of full turns, so
// spins need Rotate with Euler angles.
Tween Tween::RotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    return Quaternion(t, Property::Rotation, to, duration);
}
Tween Tween::LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    return Quaternion(t, Property::LocalRotation, to, duration);
}

// Stores the point itself instead of a rotation, because the rotation that faces it depends on
// where the transform is when the tween starts.
Tween Tween::LookAt(Transform& t, const glm::vec3& point, float duration, Axis constraint, const glm::vec3& up) {
    TweenId id;
    TweenManager::Data& d = Make(id, t, Property::Rotation, Motion::LookAt, duration);
    d.values.end = glm::vec4(point, 0);
    d.extras->up = up;
    d.extras->axisConstraint = constraint;
    return Tween(id);
}

Tween Tween::Scale(Transform& t, const glm::vec3& to, float duration) {
    return Vector(t, Property::LocalScale, to, kXYZ, duration, false);
}
Tween Tween::Scale(Transform& t, float uniform, float duration) {
    return Vector(t, Property::LocalScale, glm::vec3(uniform), kXYZ, duration, false);
}
Tween Tween::ScaleX(Transform& t, float to, float duration) { return Axis1(t, Property::LocalScale, 0, to, duration, false); }
Tween Tween::ScaleY(Transform& t, float to, float duration) { return Axis1(t, Property::LocalScale, 1, to, duration, false); }
Tween Tween::ScaleZ(Transform& t, float to, float duration) { return Axis1(t, Property::LocalScale, 2, to, duration, false); }

// Works on the local position, as the shakes do, so `punch` is an offset in the parent's space.
Tween Tween::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                           bool snapping) {
    return Punch(t, Property::LocalPosition, punch, duration, vibrato, elasticity, snapping);
}
Tween Tween::PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Property::LocalRotation, punch, duration, vibrato, elasticity, false);
}
Tween Tween::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Property::LocalScale, punch, duration, vibrato, elasticity, false);
}

Tween Tween::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    return Shake(t, Property::LocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut, mode);
}
// Shakes all three axes alike: a strength of 1 becomes (1, 1, 1). Only this overload has a default
// strength, so a call with just a transform and a duration lands here.
Tween Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut, ShakeRandomnessMode mode) {
    return Shake(t, Property::LocalPosition, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut,
                 mode);
}
Tween Tween::ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomnessMode mode) {
    return Shake(t, Property::LocalRotation, duration, strength, vibrato, randomness, false, fadeOut, mode);
}
Tween Tween::ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                        bool fadeOut, ShakeRandomnessMode mode) {
    return Shake(t, Property::LocalScale, duration, strength, vibrato, randomness, false, fadeOut, mode);
}

}  // namespace engine
