/*
 * Drives a walking and falling character one frame at a time from held input. The input step turns
 * the stick and camera into a wanted direction, a damped top speed and a damped horizontal
 * velocity; later steps turn the body towards that velocity, move the capsule and hand the results
 * to the animator. Ground contact picks between a locomotion path and a fall path that share these
 * steps. Results pass between steps through member fields, so the order within a frame matters:
 * facing, moving and the animator update all rely on the velocity computed before them.
 */
#include "player/animation/SamplePlayerAnimationController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "player/movement/MovementMath.h"

using ZanthGames::CombatSystem::UnitStatType;

namespace {
// Hashed at compile time, so the frame update passes ints rather than strings. The text has to
// match the parameter names in the animator rig, spelling and case included.
constexpr int kMoveSpeed = engine::Animator::StringToHash("MoveSpeed");
constexpr int kCurrentGait = engine::Animator::StringToHash("CurrentGait");
constexpr int kMovementInputHeld = engine::Animator::StringToHash("MovementInputHeld");
constexpr int kMovementInputPressed = engine::Animator::StringToHash("MovementInputPressed");
constexpr int kMovementInputTapped = engine::Animator::StringToHash("MovementInputTapped");
constexpr int kIsTurningInPlace = engine::Animator::StringToHash("IsTurningInPlace");
constexpr int kTurnAngle = engine::Animator::StringToHash("TurnAngle");
constexpr int kFallingDuration = engine::Animator::StringToHash("FallingDuration");
constexpr int kIsGrounded = engine::Animator::StringToHash("IsGrounded");
constexpr int kIsStopped = engine::Animator::StringToHash("IsStopped");
constexpr int kLocomotionStartDirection = engine::Animator::StringToHash("LocomotionStartDirection");
constexpr int kLeanValue = engine::Animator::StringToHash("LeanValue");
constexpr int kHeadLookX = engine::Animator::StringToHash("HeadLookX");
constexpr int kHeadLookY = engine::Animator::StringToHash("HeadLookY");
constexpr int kBodyLookX = engine::Animator::StringToHash("BodyLookX");
constexpr int kBodyLookY = engine::Animator::StringToHash("BodyLookY");
constexpr int kIsStarting = engine::Animator::StringToHash("IsStarting");
[[maybe_unused]] constexpr int kForwardStrafe = engine::Animator::StringToHash("ForwardStrafe");

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Seconds a start phase holds before it is checked again; the same value also holds back leans and
// looks when a start begins.
constexpr float kStartDelay = 0.2f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Delays count down by the frame time and stay within 0..1.
float CountDown(float delay) { return std::clamp(delay - engine::Time::deltaTime(), 0.0f, 1.0f); }
}  // namespace

void SamplePlayerAnimationController::Reflect(engine::TypeBuilder<SamplePlayerAnimationController>& t) {
    using C = SamplePlayerAnimationController;
    // The fields named here are the references and tuning values; state computed during play stays
    // out. The camera is missing because Start looks it up.
    t.Implements("IMovingObject")
        .Field("_unit", &C::_unit)
        .Field("_inputReader", &C::_inputReader)
        .Field("_animator", &C::_animator)
        .Field("_controller", &C::_controller)
        .Field("_sprintSpeed", &C::_sprintSpeed)
        .Field("_speedChangeDamping", &C::_speedChangeDamping)
        .Field("_rotationSmoothing", &C::_rotationSmoothing)
        .Field("_rotationSmoothingInDeadZone", &C::_rotationSmoothingInDeadZone)
        .Field("_buttonHoldThreshold", &C::_buttonHoldThreshold)
        .Field("_minIntensity", &C::_minIntensity)
        .Field("_groundedOffset", &C::_groundedOffset)
        .Field("_groundLayerMask", &C::_groundLayerMask)
        .Field("_gravityMultiplier", &C::_gravityMultiplier)
        .Field("_enableHeadTurn", &C::_enableHeadTurn)
        .Field("_enableBodyTurn", &C::_enableBodyTurn)
        .Field("_enableLean", &C::_enableLean)
        .Field("_headLookDelay", &C::_headLookDelay)
        .Field("_bodyLookDelay", &C::_bodyLookDelay)
        .Field("_leanDelay", &C::_leanDelay)
        .Field("_headLookXCurve", &C::_headLookXCurve)
        .Field("_bodyLookXCurve", &C::_bodyLookXCurve)
        .Field("_leanCurve", &C::_leanCurve);
}

void SamplePlayerAnimationController::Setup(ZanthGames::CombatSystem::Unit* unit, InputReader* reader,
                                            engine::Animator* animator, engine::CharacterController* controller,
                                            engine::LayerMask groundLayers) {
    _unit.Reset(unit);
    _inputReader.Reset(reader);
    _animator.Reset(animator);
    _controller.Reset(controller);
    _groundLayerMask = groundLayers;
    // Makes the next BaseMoveSpeed call query the new unit. Without this the stat pointer of the
    // previous unit would stay in use.
    _moveSpeedLookedUp = false;
}

// ---- what the rest of the game reads ----------------------------------------------

bool SamplePlayerAnimationController::IsMoving() const {
    return _inputReader && _inputReader->MovementInputDetected() && !_inputReader->InDeadZone();
}

float SamplePlayerAnimationController::MoveIntensity() const {
    if (!IsMoving()) return 0.0f;
    const float m = glm::length(_inputReader->MoveComposite());
    const float d = _inputReader->DeadZone();
    const float x = m >= d ? std::min(m, 1.0f) : d;
    return x < _minIntensity ? _minIntensity : std::min(x, 1.0f);
}

// Looks the stat up once and keeps the pointer, but reads its value on each call, so later stat
// changes still reach the speed. A lookup that yields null is remembered too and gives 0 until
// Setup runs again. While there is no unit the lookup stays open.
float SamplePlayerAnimationController::BaseMoveSpeed() const {
    if (!_moveSpeedLookedUp && _unit) {
        _moveSpeedLookedUp = true;
        _moveSpeed = _unit->GetStat<float>(UnitStatType::MoveSpeed);
    }
    return (_unit && _moveSpeed) ? _moveSpeed->Value() : 0.0f;
}

// ---- the frame ----------------------------------------------------------------------

void SamplePlayerAnimationController::Start() {
    // Taken once: a main camera that appears or changes later is not picked up here. Without one,
    // movement uses the world axes and the vertical look is 0.
    _camera.Reset(engine::Camera::main());
    _currentState = AnimationState::Locomotion;
    // Gives the first turn rate a real direction to compare with instead of the zero vector.
    _previousRotation = transform().forward();
}

void SamplePlayerAnimationController::Update() {
    // The state steps use both of these without testing them again. Unit, animator and camera may
    // be absent, and each is tested where it is used.
    if (!_controller || !_inputReader) return;
    switch (_currentState) {
        case AnimationState::Locomotion: UpdateLocomotionState(); break;
        case AnimationState::Fall: UpdateFallState(); break;
        default: break;
    }
}

// The turn and lean switches are computed before CheckIfStarting, so they see the starting flag of
// the previous frame. The direction has to be known before the start and stop tests, and the
// velocity before facing and moving.
void SamplePlayerAnimationController::UpdateLocomotionState() {
    GroundedCheck();
    // The remaining steps still run in this frame, so Move already applies the first downward
    // pull. The fall path takes over on the next update.
    if (!_isGrounded) EnterFallState();
    CheckEnableTurnsAndLean();
    CalculateRotationalAdditives(_enableLean, _enableHeadTurn, _enableBodyTurn);
    CalculateMoveDirection();
    CheckIfStarting();
    // Needs both no direction and a low speed: after the stick is released the flag stays false
    // until the damped speed has dropped below 0.5.
    _isStopped = glm::length(_moveDirection) == 0.0f && _speed2D < 0.5f;
    if (IsMoving()) FaceMoveDirection();
    Move();
    UpdateAnimatorController();
}

// Steering and turning keep working in the air, while the lean is fed 0 and fades out. The stopped
// and starting flags keep their last locomotion values.
void SamplePlayerAnimationController::UpdateFallState() {
    GroundedCheck();
    CalculateRotationalAdditives(false, _enableHeadTurn, _enableBodyTurn);
    CalculateMoveDirection();
    if (IsMoving()) FaceMoveDirection();
    ApplyGravity();
    Move();
    UpdateAnimatorController();
    // Landing is read from the controller after its move, whereas leaving the ground is decided by
    // the sphere check in GroundedCheck.
    if (_controller->isGrounded()) _currentState = AnimationState::Locomotion;
    // Set after the animator update, so the rig receives this duration on the following frame.
    _fallingDuration = engine::Time::time() - _fallStartTime;
}

void SamplePlayerAnimationController::EnterFallState() {
    _currentState = AnimationState::Fall;
    _fallStartTime = engine::Time::time();
    _fallingDuration = 0;
    // Landing leaves the last fall speed in the velocity. Clearing it makes each fall begin from
    // rest rather than at the speed of the previous one.
    _velocity.y = 0;
    ApplyGravity();
}

// Tests a sphere of the capsule's radius around the object's position, lowered by the offset; a
// negative offset raises it. Trigger volumes do not count as ground.
void SamplePlayerAnimationController::GroundedCheck() {
    const glm::vec3 centre = transform().position() - kUp * _groundedOffset;
    _isGrounded = engine::Physics::CheckSphere(centre, _controller->radius(), _groundLayerMask.value,
                                               engine::QueryTriggerInteraction::Ignore);
}

// Rewrites the three switches from the delays and the starting flag on each locomotion frame. The
// fall path does not call this, so head and body looks keep the last result while airborne.
void SamplePlayerAnimationController::CheckEnableTurnsAndLean() {
    _headLookDelay = CountDown(_headLookDelay);
    _bodyLookDelay = CountDown(_bodyLookDelay);
    _leanDelay = CountDown(_leanDelay);
    _enableHeadTurn = _headLookDelay == 0.0f && !_isStarting;
    _enableBodyTurn = _bodyLookDelay == 0.0f && !(_isStarting || _isTurningInPlace);
    _enableLean = _leanDelay == 0.0f && !(_isStarting || _isTurningInPlace);
}

// Scales a value to -1..1 and moves the old result part of the way there. As a multiplier the
// curve weighs the scaled value by the reference; otherwise the curve maps the scaled value
// itself. A rate of 137.5 against 275 gives 0.5; with a multiplier curve returning 0.5 the target
// is 0.25. Smoothness 5 and a 0.02 s frame close a tenth of the gap.
float SamplePlayerAnimationController::Smoothed(float mainVariable, float newValue, float maxValue, float smoothness,
                                                const engine::AnimationCurve& curve, float referenceValue,
                                                bool isMultiplier) const {
    float change = std::clamp(newValue / maxValue, -1.0f, 1.0f);
    change = isMultiplier ? change * curve.Evaluate(referenceValue) : curve.Evaluate(change);
    if (change != mainVariable) change = Lerp(mainVariable, change, Clamp01(smoothness * engine::Time::deltaTime()));
    return change;
}

void SamplePlayerAnimationController::CalculateRotationalAdditives(bool leansActivated, bool headLookActivated,
                                                                   bool bodyLookActivated) {
    // With all three off, lean and sideways looks hold their values; the vertical look below is
    // still updated.
    if (headLookActivated || leansActivated || bodyLookActivated) {
        const float dt = engine::Time::deltaTime();
        _currentRotation = transform().forward();
        // The angle runs from the new facing back to the old one, so -1 turns it into the
        // direction of the actual turn. The time test avoids a division by zero on a frame of no
        // length.
        _rotationRate = _currentRotation != _previousRotation && dt > 0.0f
                            ? MovementMath::SignedAngle(_currentRotation, _previousRotation, kUp) / dt * -1.0f
                            : 0.0f;
        constexpr float kMaxRate = 275.0f;
        constexpr float kSmoothness = 5.0f;
        // A switched-off effect is fed a rate of 0 instead of being skipped, so it eases out
        // rather than freezing or snapping. The lean also grows with speed as a share of the
        // sprint speed, which therefore must not be 0.
        _leanValue = Smoothed(_leanValue, leansActivated ? _rotationRate : 0.0f, kMaxRate, kSmoothness, _leanCurve,
                              _speed2D / _sprintSpeed, true);
        const float bodyRate = bodyLookActivated ? _rotationRate : 0.0f;
        _bodyLookX = Smoothed(_bodyLookX, bodyRate, kMaxRate, kSmoothness, _bodyLookXCurve, 0.0f, false);
        if (_isTurningInPlace) {
            _headLookX = Lerp(_headLookX, _initialTurnValue / 200.0f, Clamp01(5.0f * dt));
        } else {
            const float headRate = headLookActivated ? _rotationRate : 0.0f;
            _headLookX = Smoothed(_headLookX, headRate, kMaxRate, kSmoothness, _headLookXCurve, 0.0f, false);
        }
        _previousRotation = _currentRotation;
    }
    float tilt = _camera ? _camera->transform().eulerAngles().x : 0.0f;
    // Turns angles above 180 into negative ones, so 350 becomes -10 and gives a look of about
    // 0.056. A tilt of 20 would give -0.11 and is held at -0.1.
    if (tilt > 180.0f) tilt -= 360.0f;
    _headLookY = _bodyLookY = std::clamp(tilt / -180.0f, -0.1f, 1.0f);
}

// Both state paths call this before they face or move. It writes only the horizontal velocity; the
// vertical part belongs to the gravity steps.
void SamplePlayerAnimationController::CalculateMoveDirection() {
    const float dt = engine::Time::deltaTime();
    const bool allowed = IsMoving();
    float duration = _inputReader->MovementInputDuration();
    if (!allowed) {
        duration = 0;
        _movementInputTapped = _movementInputPressed = _movementInputHeld = false;
    } else {
        // Classified before the frame time is added, so a hold that reads 0 counts as a tap. With
        // the 0.01 threshold and 0.004 s frames, 0 is tapped, 0.004 and 0.008 are pressed, and
        // 0.012 is held.
        _movementInputTapped = duration == 0.0f;
        _movementInputPressed = duration > 0.0f && duration < _buttonHoldThreshold;
        _movementInputHeld = !_movementInputTapped && !_movementInputPressed;
        duration += dt;
    }
    _inputReader->SetMovementInputDuration(duration);

    const glm::vec2 input = allowed ? _inputReader->MoveComposite() : glm::vec2(0.0f);
    const engine::Transform* view = _camera ? &_camera->transform() : nullptr;
    const glm::vec3 forward = view ? MovementMath::Flatten(view->forward()) : glm::vec3(0, 0, 1);
    const glm::vec3 right = view ? MovementMath::Flatten(view->right()) : glm::vec3(1, 0, 0);
    _moveDirection = forward * input.y + right * input.x;

    const bool detected = _inputReader->MovementInputDetected();
    // Input inside the dead zone still counts as detected: the target is then 0, but the faster
    // rate applies.
    const float targetSpeed = detected ? MoveIntensity() * BaseMoveSpeed() : 0.0f;
    const float k = detected ? _ANIMATION_DAMP_TIME : _ANIMATION_DAMP_TIME_SLOW;
    // With no input the slow rate closes only 0.0002 of the gap in a 0.02 s frame, so the top
    // speed hardly falls. The character stops because the move direction is zero, which makes the
    // target velocity below zero.
    _currentMaxSpeed = Lerp(_currentMaxSpeed, targetSpeed, Clamp01(k * dt));

    _targetVelocity.x = _moveDirection.x * _currentMaxSpeed;
    _targetVelocity.z = _moveDirection.z * _currentMaxSpeed;
    // At the default damping of 10, a 0.02 s frame closes a fifth of the gap. The clamp keeps a
    // long frame from overshooting the target.
    const float follow = Clamp01(_speedChangeDamping * dt);
    _velocity.x = Lerp(_velocity.x, _targetVelocity.x, follow);
    _velocity.z = Lerp(_velocity.z, _targetVelocity.z, follow);

    _speed2D = MovementMath::Round3(glm::length(glm::vec2(_velocity.x, _velocity.z)));
    const glm::vec3 bodyForward = transform().forward();
    _newDirectionDifferenceAngle =
        bodyForward != _moveDirection ? MovementMath::SignedAngle(bodyForward, _moveDirection, kUp) : 0.0f;
    _currentGait = _speed2D < 0.01f ? GaitState::Idle : GaitState::Sprint;
}

// A start begins when there is a direction but the speed is still under 1. It then holds for
// kStartDelay whatever the speed does, and begins another period if the character is still that
// slow when the timer runs out.
void SamplePlayerAnimationController::CheckIfStarting() {
    _locomotionStartTimer = CountDown(_locomotionStartTimer);
    bool starting = false;
    if (_locomotionStartTimer <= 0.0f) {
        if (glm::length(_moveDirection) > 0.01f && _speed2D < 1.0f) starting = true;
        if (starting) {
            // The direction is recorded only on the change from not starting to starting, so a
            // prolonged start keeps the angle it began with.
            if (!_isStarting) {
                _locomotionStartDirection = _newDirectionDifferenceAngle;
                if (_animator) _animator->SetFloat(kLocomotionStartDirection, _locomotionStartDirection);
            }
            _leanDelay = _headLookDelay = _bodyLookDelay = kStartDelay;
            _locomotionStartTimer = kStartDelay;
        }
    } else {
        starting = true;
    }
    _isStarting = starting;
}

// Turns the body towards its actual horizontal velocity, not the stick direction, so the turn
// follows the damped motion. The callers skip it when there is no movement input, which leaves the
// facing as it was.
void SamplePlayerAnimationController::FaceMoveDirection() {
    _isTurningInPlace = false;
    if (_camera) _cameraForward = MovementMath::Flatten(_camera->transform().forward());
    const glm::vec3 horizontal(_velocity.x, 0.0f, _velocity.z);
    engine::Transform& body = transform();
    // Measured before the rotation below, so the animator gets the angle that was still to be
    // turned this frame.
    _turnAngle = MovementMath::SignedAngle(body.forward(), horizontal, kUp);
    // A zero velocity has no direction to look along, so the current rotation is kept.
    if (horizontal != glm::vec3(0.0f)) {
        const float t = Clamp01(_rotationSmoothing * engine::Time::deltaTime());
        body.SetRotation(glm::normalize(glm::slerp(body.rotation(), MovementMath::LookRotation(horizontal), t)));
    }
}

// Speeds up the fall until the downward speed reaches the gravity value, overshooting by at most
// one step. With gravity -10, multiplier 2 and a 0.02 s frame, each call adds -0.4.
void SamplePlayerAnimationController::ApplyGravity() {
    const float gravity = engine::Physics::gravity().y;
    if (_velocity.y > gravity) _velocity.y += gravity * _gravityMultiplier * engine::Time::deltaTime();
}

void SamplePlayerAnimationController::Move() { _controller->Move(_velocity * engine::Time::deltaTime()); }

// Runs after Move in both paths, so speed, angles and flags describe the frame just simulated.
// Without an animator the character still moves.
void SamplePlayerAnimationController::UpdateAnimatorController() {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    animator->SetFloat(kLeanValue, _leanValue);
    animator->SetFloat(kHeadLookX, _headLookX);
    animator->SetFloat(kHeadLookY, _headLookY);
    animator->SetFloat(kBodyLookX, _bodyLookX);
    animator->SetFloat(kBodyLookY, _bodyLookY);
    animator->SetBool(kIsStopped, _isStopped);
    animator->SetBool(kIsTurningInPlace, _isTurningInPlace);
    animator->SetBool(kMovementInputTapped, _movementInputTapped);
    animator->SetBool(kMovementInputPressed, _movementInputPressed);
    animator->SetBool(kMovementInputHeld, _movementInputHeld);
    animator->SetFloat(kMoveSpeed, _speed2D);
    animator->SetInteger(kCurrentGait, static_cast<int>(_currentGait));
    animator->SetFloat(kTurnAngle, _turnAngle);
    animator->SetFloat(kLocomotionStartDirection, _locomotionStartDirection);
    animator->SetFloat(kFallingDuration, _fallingDuration);
    animator->SetBool(kIsGrounded, _isGrounded);
    if (_currentState == AnimationState::Locomotion) animator->SetBool(kIsStarting, false);
}
