/*
 * Keeps the per-frame results in fields and exposes them through plain getters. Velocity, Speed2D
 * and the state getters return what the last update stored, while IsMoving, MoveIntensity and
 * CurrentMoveSpeed ask the input reader at the moment of the call, so the two groups can differ
 * within a frame. References come from the scene or Setup, except the camera, which Start finds.
 */
#pragma once
// The player's animated locomotion: turns the movement channel (through the
// input reader) into camera-relative motion of a capsule character
// controller, with damped speed and turning, falling off ledges, and the
// animator values of the locomotion rig (speed, gait, input hold, leans and
// looks). Speed comes from the unit's MoveSpeed stat.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "player/input/InputReader.h"
#include "player/movement/MovementInterfaces.h"
#include "player/stats/Unit.h"

class SamplePlayerAnimationController : public engine::Behaviour, public IMovingObject {
public:
    // Only Locomotion and Fall have update steps; in any other state Update does nothing.
    enum class AnimationState { Base = 0, Locomotion = 1, Jump = 2, Fall = 3, Crouch = 4 };
    // Sent to the animator as an integer, so changing these numbers changes what the rig receives.
    enum class GaitState { Idle = 0, Walk = 1, Run = 2, Sprint = 3 };

    // 0 unless allowed to move; never below the minimum intensity while moving.
    float MoveIntensity() const override;
    // The speed asked for, before damping: intensity 0.5 and a base of 6 give 3. Speed2D holds the
    // damped speed.
    float CurrentMoveSpeed() const override { return MoveIntensity() * BaseMoveSpeed(); }
    // 0 while there is no unit or its stat was not found.
    float BaseMoveSpeed() const override;
    // The reader reports input outside the channel's dead zone.
    bool IsMoving() const;

    engine::Animator* Animator() const { return _animator.get(); }
    // Null is accepted: movement goes on and only the animator updates stop.
    void SetAnimator(engine::Animator* animator) { _animator.Reset(animator); }

    AnimationState CurrentState() const { return _currentState; }
    GaitState CurrentGait() const { return _currentGait; }
    const glm::vec3& Velocity() const { return _velocity; }
    float CurrentMaxSpeed() const { return _currentMaxSpeed; }
    float Speed2D() const { return _speed2D; }
    bool IsGrounded() const { return _isGrounded; }

    // References normally set in the scene file.
    void Setup(ZanthGames::CombatSystem::Unit* unit, InputReader* reader, engine::Animator* animator,
               engine::CharacterController* controller, engine::LayerMask groundLayers);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SamplePlayerAnimationController>& t);

    // Used as a rate per second, not a duration: the larger value closes the gap to the target
    // speed faster.
    static constexpr float _ANIMATION_DAMP_TIME = 3.5f;
    static constexpr float _ANIMATION_DAMP_TIME_SLOW = 0.01f;

private:
    void UpdateLocomotionState();
    void UpdateFallState();
    void EnterFallState();
    void GroundedCheck();
    void CheckEnableTurnsAndLean();
    void CalculateRotationalAdditives(bool leansActivated, bool headLookActivated, bool bodyLookActivated);
    void CalculateMoveDirection();
    void CheckIfStarting();
    void FaceMoveDirection();
    void ApplyGravity();
    void Move();
    void UpdateAnimatorController();
    float Smoothed(float mainVariable, float newValue, float maxValue, float smoothness,
                   const engine::AnimationCurve& curve, float referenceValue, bool isMultiplier) const;

    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    engine::Ref<InputReader> _inputReader;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::Camera> _camera;

    // Scales the lean by speed, so 3.5 reads the lean curve at 0.5. It does not limit movement.
    float _sprintSpeed = 7;
    float _speedChangeDamping = 10;
    float _rotationSmoothing = 10;
    float _rotationSmoothingInDeadZone = 2;
    // Seconds of input after which a press counts as held.
    float _buttonHoldThreshold = 0.01f;
    float _minIntensity = 0.15f;
    float _groundedOffset = 0;
    engine::LayerMask _groundLayerMask{1u};
    float _gravityMultiplier = 2;

    // These three are recomputed on each locomotion frame from the delays below.
    bool _enableHeadTurn = true;
    bool _enableBodyTurn = true;
    bool _enableLean = true;
    // Seconds left before the effect may run; the countdown also caps a larger value at 1.
    float _headLookDelay = 0;
    float _bodyLookDelay = 0;
    float _leanDelay = 0;
    float _headLookX = 0, _headLookY = 0, _bodyLookX = 0, _bodyLookY = 0, _leanValue = 0;
    engine::AnimationCurve _headLookXCurve = engine::AnimationCurve::Linear(-1, -1, 1, 1);
    engine::AnimationCurve _bodyLookXCurve = engine::AnimationCurve::Linear(-1, -1, 1, 1);
    // Maps the speed share to a weight for the lean, unlike the two look curves, which map a turn
    // rate from -1 to 1.
    engine::AnimationCurve _leanCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    AnimationState _currentState = AnimationState::Locomotion;
    bool _isGrounded = true;
    bool _isStopped = true;
    bool _isStarting = false;
    bool _isTurningInPlace = false;
    bool _movementInputHeld = false;
    bool _movementInputPressed = false;
    bool _movementInputTapped = false;
    // Damped top speed; the horizontal target velocity is the move direction times this.
    float _currentMaxSpeed = 0;
    float _locomotionStartDirection = 0;
    float _locomotionStartTimer = 0;
    float _newDirectionDifferenceAngle = 0;
    float _speed2D = 0;
    float _turnAngle = 0;
    float _fallStartTime = 0;
    float _fallingDuration = 0;
    float _rotationRate = 0;
    float _initialLeanValue = 0;
    float _initialTurnValue = 0;
    GaitState _currentGait = GaitState::Idle;
    glm::vec3 _currentRotation{0.0f};
    glm::vec3 _previousRotation{0.0f};
    glm::vec3 _moveDirection{0.0f};
    // x and z are damped towards the target velocity; y is changed only by the fall steps.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _cameraForward{0.0f};
    glm::vec3 _targetVelocity{0.0f};

    // Borrowed from the unit, not owned. Mutable because the const BaseMoveSpeed fills it on first
    // use.
    mutable ZanthGames::CombatSystem::Stats::UnitStat<float>* _moveSpeed = nullptr;
    // Tells a stat not yet looked up from one looked up and found null.
    mutable bool _moveSpeedLookedUp = false;
};
