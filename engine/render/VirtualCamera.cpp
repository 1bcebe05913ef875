/*
 * Works out a camera's pose each time UpdateState runs: it first moves toward the follow target,
 * then turns toward the look-at target from the new position, and writes the result to both the
 * transform and _state. The transform carries the pose into the next update, so damping starts
 * from wherever it then stands. _hasPreviousState decides between snapping and damping: OnEnable
 * clears it, while ForceCameraPosition and UpdateState set it.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraRigSystem.h"

namespace engine {

namespace {

// The part of `gap` to close this frame so that 99% of it is closed after
// `seconds`, whatever the frame rate.
float Damp(float gap, float seconds, float dt) {
    // This test comes first so that an undamped axis closes its gap even when dt is 0.
    if (seconds <= 0) return gap;
    if (dt <= 0) return 0;
    constexpr float kLn100 = 4.60517019f;
    // With seconds = 1 and dt = 0.5, each step leaves 10% of the gap, so two steps leave 1%, the
    // same as one step of 1.
    return gap * (1 - std::exp(-kLn100 * dt / seconds));
}

glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
    if (glm::dot(direction, direction) < 1e-12f) return fallback;
    const glm::vec3 dir = glm::normalize(direction);
    // Within about 0.8 degrees of straight up or down, +Y is almost parallel to dir and gives no
    // usable right axis, so +Z stands in.
    const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(dir, up);
}

// Heading about +Y (toward +X positive) and pitch about the right axis
// (downward positive) of a direction, in radians.
void YawPitch(const glm::vec3& d, float& yaw, float& pitch) {
    yaw = std::atan2(d.x, d.z);
    pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
}

glm::quat FromYawPitch(float yaw, float pitch) {
    // Pitch applies first, then yaw about the world's Y axis, so the result has no roll.
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

float WrapAngle(float a) {
    constexpr float kPi = 3.14159265f;
    // Brings an angle into -pi..pi so that turns take the short way: -340 degrees becomes -160
    // after the shift, 200 once made positive, then 20. fmod keeps the sign of its input, hence
    // the extra step.
    a = std::fmod(a + kPi, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a - kPi;
}

// What lies beyond ±limit, keeping its sign.
float Beyond(float value, float limit) {
    if (value > limit) return value - limit;
    if (value < -limit) return value + limit;
    return 0;
}

}  // namespace

void VirtualCamera::SetLens(const LensSettings& lens) {
    _lens = lens;
    SetFieldOfView(lens.fieldOfView);
}

void VirtualCamera::SetFieldOfView(float degrees) { _lens.fieldOfView = std::clamp(degrees, 1e-5f, 179.0f); }

void VirtualCamera::ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    _state.position = position;
    _state.rotation = rotation;
    // Counts as a previous pose, so the next update damps away from here instead of snapping to
    // the target.
    _hasPreviousState = true;
}

glm::quat VirtualCamera::BindingRotation(const Transform& target) const {
    switch (_bindingMode) {
        case FollowBinding::World: return {1, 0, 0, 0};
        case FollowBinding::TargetLocal: return target.rotation();
        case FollowBinding::TargetYaw: {
            float yaw, pitch;
            YawPitch(target.forward(), yaw, pitch);
            return glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        }
    }
    return {1, 0, 0, 0};
}

glm::quat VirtualCamera::FrameAim(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& aimPoint,
                                  float dt, float aspect) const {
    const glm::vec3 toAim = aimPoint - position;
    if (glm::dot(toAim, toAim) < 1e-12f) return rotation;
    float yaw, pitch, wantYaw, wantPitch;
    YawPitch(rotation * glm::vec3(0, 0, 1), yaw, pitch);
    YawPitch(toAim, wantYaw, wantPitch);
    // The dead zone's half-extents as angles off the view's centre line.
    const float tanHalf = std::tan(glm::radians(_lens.fieldOfView) * 0.5f);
    // Aspect counts only here since the field of view is vertical: at 60 degrees, 16:9 and a zone
    // of 0.2 both ways, the limits are about 11.6 degrees sideways and 6.6 up or down.
    const float yawLimit = std::atan(std::clamp(_deadZone.x, 0.0f, 1.0f) * std::max(aspect, 1e-3f) * tanHalf);
    const float pitchLimit = std::atan(std::clamp(_deadZone.y, 0.0f, 1.0f) * tanHalf);
    // Only the part outside the zone is closed, so the target ends at the zone's edge, not the
    // centre: 20 degrees off with a limit of 11.6 turns the view by at most 8.4.
    yaw += Damp(Beyond(WrapAngle(wantYaw - yaw), yawLimit), _aimDamping.x, dt);
    pitch += Damp(Beyond(wantPitch - pitch, pitchLimit), _aimDamping.y, dt);
    const float kMaxPitch = glm::radians(89.0f);
    // Stopping at 89 degrees keeps the view off the vertical, where heading has no meaning.
    return FromYawPitch(yaw, std::clamp(pitch, -kMaxPitch, kMaxPitch));
}

void VirtualCamera::UpdateState(float dt, float aspect) {
    Transform& own = transform();
    glm::vec3 position = own.position();
    glm::quat rotation = own.rotation();
    const bool snap = !_hasPreviousState;

    if (Transform* target = _follow.get(); target && _followMode == FollowMode::Offset) {
        const glm::quat frame = BindingRotation(*target);
        const glm::vec3 desired = target->position() + frame * _followOffset;
        if (snap) {
            position = desired;
        } else {
            // Damped in the binding's axes, so "behind the target" lags as one axis.
            glm::vec3 gap = glm::inverse(frame) * (desired - position);
            for (int axis = 0; axis < 3; ++axis) gap[axis] = Damp(gap[axis], _damping[axis], dt);
            position += frame * gap;
        }
    }

    if (Transform* target = _lookAt.get(); target && _aimMode != AimMode::None) {
        const glm::vec3 aimPoint = target->position() + target->rotation() * _aimOffset;
        if (_aimMode == AimMode::LookAt || snap) rotation = LookRotation(aimPoint - position, rotation);
        else rotation = FrameAim(position, rotation, aimPoint, dt, aspect);
    }

    own.SetPositionAndRotation(position, rotation);
    _state = {position, rotation, _lens};
    _hasPreviousState = true;
}

void VirtualCamera::OnEnable() {
    // A camera enabled again snaps to its targets rather than gliding from its old pose.
    _hasPreviousState = false;
    _state = {transform().position(), transform().rotation(), _lens};
    if (Engine* engine = Engine::Current()) engine->Module<CameraRigSystem>().Add(this);
}

void VirtualCamera::OnDisable() {
    if (Engine* engine = Engine::Current())
        if (auto* rig = engine->FindModule<CameraRigSystem>()) rig->Remove(this);
}

// Takes the camera off the rig even if no disable came first, so the rig is not left pointing at
// it.
VirtualCamera::~VirtualCamera() { OnDisable(); }

// _state and _hasPreviousState are not listed, since OnEnable sets them afresh.
void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("_priority", &VirtualCamera::_priority)
        .Field("_follow", &VirtualCamera::_follow)
        .Field("_lookAt", &VirtualCamera::_lookAt)
        .Field("_lens", &VirtualCamera::_lens)
        .Field("_followMode", &VirtualCamera::_followMode)
        .Field("_bindingMode", &VirtualCamera::_bindingMode)
        .Field("_followOffset", &VirtualCamera::_followOffset)
        .Field("_damping", &VirtualCamera::_damping)
        .Field("_aimMode", &VirtualCamera::_aimMode)
        .Field("_aimOffset", &VirtualCamera::_aimOffset)
        .Field("_deadZone", &VirtualCamera::_deadZone)
        .Field("_aimDamping", &VirtualCamera::_aimDamping)
        .Method("SetPriority", &VirtualCamera::SetPriority)
        .Method("SetFieldOfView", &VirtualCamera::SetFieldOfView)
        .Method("ResetDamping", &VirtualCamera::ResetDamping);
}

void RegisterCameraRigTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Add<LensSettings>("LensSettings");
    registry.Add<BlendDefinition>("BlendDefinition");
    registry.Add<CustomBlend>("CustomBlend");
    registry.Add<VirtualCamera>("VirtualCamera");
    registry.Add<CameraBrain>("CameraBrain");
}

}  // namespace engine
