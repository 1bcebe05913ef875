/*
 * Turns the stored direction and intensity into one controller move and one limited turn per
 * frame. Both values persist between frames, so the body keeps going until a caller changes them.
 * The unit variant wraps the same Update in an alive check and reads its base speed from a stat it
 * looks up on first use.
 */
#include "player/movement/CharacterControllerDirection.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "player/movement/MovementMath.h"
#include "player/stats/Unit.h"

void CharacterControllerDirectionBase::Reflect(engine::TypeBuilder<CharacterControllerDirectionBase>& t) {
    t.Implements("ICharacterMovementController")
        .Implements("IMovingObject")
        .Field("_characterController", &CharacterControllerDirectionBase::_characterController)
        .Field("_gravityMultiplier", &CharacterControllerDirectionBase::_gravityMultiplier)
        .Field("_updateRotation", &CharacterControllerDirectionBase::_updateRotation)
        .Field("_moveSpeedAffectsRotationSpeed", &CharacterControllerDirectionBase::_moveSpeedAffectsRotationSpeed)
        .Field("_rotationSpeed", &CharacterControllerDirectionBase::_rotationSpeed);
}

bool CharacterControllerDirectionBase::HasDirection() const {
    // Compares the squared length, which avoids a square root; directions shorter than about
    // 0.00001 count as none, so the body keeps its facing.
    return glm::dot(_moveDirection, _moveDirection) >= 9.9999994e-11f;
}

void CharacterControllerDirectionBase::Update() {
    const float dt = engine::Time::deltaTime();
    if (_moveIntensity > 0.0f && _characterController) {
        // With a unit-length direction, intensity 0.5, base speed 4 and a 0.02 s frame, this moves
        // 0.04 across the ground.
        glm::vec3 motion = _moveDirection * (_moveIntensity * BaseMoveSpeed() * dt);
        // Off the ground it drops by gravity's whole value at once: a snap down rather than a fall.
        motion.y = IsGrounded() ? 0.0f : engine::Physics::gravity().y * _gravityMultiplier;
        _characterController->Move(motion);
    }
    if (_updateRotation && HasDirection()) {
        float maxDegrees = _rotationSpeed * dt;
        if (_moveSpeedAffectsRotationSpeed) maxDegrees *= CurrentMoveSpeed();
        engine::Transform& body = transform();
        body.SetRotation(MovementMath::RotateTowards(body.rotation(), MovementMath::LookRotation(_moveDirection), maxDegrees));
    }
}

namespace ZanthGames::CombatSystem {

void UnitMovementDirection::Awake() { _unit.Reset(GetComponent<Unit>()); }

float UnitMovementDirection::BaseMoveSpeed() const {
    // The lookup waits for the first call with a unit present, and its result is kept even when
    // null, which then reads as speed 0.
    if (!_lookedUp && _unit) {
        _lookedUp = true;
        _moveSpeed = _unit->GetStat<float>(UnitStatType::MoveSpeed);
    }
    return (_unit && _moveSpeed) ? _moveSpeed->Value() : 0.0f;
}

void UnitMovementDirection::Update() {
    if (_unit && _unit->IsAlive()) CharacterControllerDirectionBase::Update();
}

}  // namespace ZanthGames::CombatSystem
