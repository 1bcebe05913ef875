#pragma once
// A virtual camera: a pose and a lens that the camera brain on the main
// camera shows when this is the live camera of highest priority. It can
// follow a target at an offset, with damping, and aim at a target, either
// exactly or keeping it inside a dead zone of the screen. It writes its pose
// into its own transform every frame, so a camera with neither target simply
// shows where it is placed.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraState.h"

namespace engine {

// Registers the camera rig's components (virtual cameras, camera brains)
// and their records. Safe to call more than once.
void RegisterCameraRigTypes();

// How the position follows the follow target.
enum class FollowMode {
    None = 0,    // the position stays where it is placed
    Offset = 1,  // target position + follow offset, damped per axis
};

// The axes the follow offset and the damping are measured in.
enum class FollowBinding {
    World = 0,        // world axes: the view does not turn with the target
    TargetLocal = 1,  // the target's own axes
    TargetYaw = 2,    // the target's heading only, world up kept
};

// How the rotation aims at the look-at target.
enum class AimMode {
    None = 0,    // the rotation stays as placed
    LookAt = 1,  // straight at the aim point every frame
    Frame = 2,   // turns only when the aim point leaves the dead zone, damped
};

class VirtualCamera final : public Behaviour {
public:
    // Higher wins; among equals the one activated last.
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    Transform* follow() const { return _follow.get(); }
    void SetFollow(Transform* target) { _follow.Reset(target); }
    Transform* lookAt() const { return _lookAt.get(); }
    void SetLookAt(Transform* target) { _lookAt.Reset(target); }

    const LensSettings& lens() const { return _lens; }
    void SetLens(const LensSettings& lens);
    // Vertical, in degrees; clamped to 1e-5..179 as the camera does.
    float fieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    float orthographicSize() const { return _lens.orthographicSize; }
    void SetOrthographicSize(float size) { _lens.orthographicSize = size; }

    FollowMode followMode() const { return _followMode; }
    void SetFollowMode(FollowMode mode) { _followMode = mode; }
    // Whether the follow offset means anything (the portrait and landscape adapters ask).
    bool HasFollowOffset() const { return _followMode == FollowMode::Offset; }
    FollowBinding bindingMode() const { return _bindingMode; }
    void SetBindingMode(FollowBinding mode) { _bindingMode = mode; }
    // Where the camera sits relative to the follow target, in the binding's axes.
    const glm::vec3& followOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    // Seconds to close 99% of a gap, per axis of the binding; 0 follows rigidly.
    const glm::vec3& damping() const { return _damping; }
    void SetDamping(const glm::vec3& seconds) { _damping = seconds; }

    AimMode aimMode() const { return _aimMode; }
    void SetAimMode(AimMode mode) { _aimMode = mode; }
    // The aim point relative to the look-at target, in the target's own axes.
    const glm::vec3& aimOffset() const { return _aimOffset; }
    void SetAimOffset(const glm::vec3& offset) { _aimOffset = offset; }
    // Width and height of the dead zone as fractions of the screen (Frame aim).
    const glm::vec2& deadZone() const { return _deadZone; }
    void SetDeadZone(const glm::vec2& size) { _deadZone = size; }
    // Seconds to close 99% of the turn out of the dead zone (horizontal, vertical).
    const glm::vec2& aimDamping() const { return _aimDamping; }
    void SetAimDamping(const glm::vec2& seconds) { _aimDamping = seconds; }

    // Puts the camera at a pose now; damping carries on from there.
    void ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation);
    // Forgets the last pose, so the next update jumps straight onto the targets.
    void ResetDamping() { _hasPreviousState = false; }

    // The pose and lens of the last update.
    const CameraState& state() const { return _state; }
    // Rises each time the camera is enabled on a live object; ties in priority go to the higher.
    std::uint64_t activationSequence() const { return _activationSequence; }

    // One frame of following and aiming; `aspect` is the screen's width over
    // height, used by the dead zone. The rig calls it once a frame.
    void UpdateState(float dt, float aspect);

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

    static void Reflect(TypeBuilder<VirtualCamera>& t);

private:
    friend class CameraRigSystem;

    glm::quat BindingRotation(const Transform& target) const;
    glm::quat FrameAim(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& aimPoint, float dt,
                       float aspect) const;

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    LensSettings _lens;
    FollowMode _followMode = FollowMode::Offset;
    FollowBinding _bindingMode = FollowBinding::World;
    glm::vec3 _followOffset{0, 10, -10};
    glm::vec3 _damping{1, 1, 1};
    AimMode _aimMode = AimMode::LookAt;
    glm::vec3 _aimOffset{0};
    glm::vec2 _deadZone{0.1f, 0.1f};
    glm::vec2 _aimDamping{0.5f, 0.5f};

    CameraState _state;
    bool _hasPreviousState = false;
    std::uint64_t _activationSequence = 0;
};

}  // namespace engine
