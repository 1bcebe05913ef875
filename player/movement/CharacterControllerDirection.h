#pragma once
// Direction movers: each frame a direction and an intensity (set by an input
// provider, a follower or a path) move a character controller at intensity
// times the base speed and turn it toward the direction. The base speed is a
// shared float value (CharacterControllerDirection) or the unit's MoveSpeed
// stat (UnitMovementDirection).
#include <glm/vec3.hpp>

#include "core/values/ValueReference.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "player/movement/MovementInterfaces.h"
#include "player/stats/Unit.h"

class CharacterControllerDirectionBase : public engine::Behaviour,
                                         public ICharacterMovementController,
                                         public IMovingObject {
public:
    float CurrentMoveSpeed() const override { return _moveIntensity * BaseMoveSpeed(); }
    float MoveIntensity() const override { return _moveIntensity; }
    void SetMoveIntensity(float intensity) { _moveIntensity = intensity; }
    float BaseMoveSpeed() const override = 0;

    const glm::vec3& MoveDirection() const { return _moveDirection; }
    // Movement stays on the ground plane: y is dropped.
    void SetMoveDirection(const glm::vec3& direction) { _moveDirection = {direction.x, 0.0f, direction.z}; }
    bool IsGrounded() const { return _characterController && _characterController->isGrounded(); }
    bool HasDirection() const;

    void SetCharacterController(engine::CharacterController* controller) { _characterController.Reset(controller); }

    void Update() override;

    static void Reflect(engine::TypeBuilder<CharacterControllerDirectionBase>& t);

protected:
    engine::Ref<engine::CharacterController> _characterController;
    float _gravityMultiplier = 1;
    bool _updateRotation = true;
    bool _moveSpeedAffectsRotationSpeed = true;
    float _rotationSpeed = 360;
    glm::vec3 _moveDirection{0.0f};
    float _moveIntensity = 0;
};

class CharacterControllerDirection : public CharacterControllerDirectionBase {
public:
    float BaseMoveSpeed() const override { return _baseMoveSpeed.Value(); }
    FloatReference& BaseMoveSpeedReference() { return _baseMoveSpeed; }

    static void Reflect(engine::TypeBuilder<CharacterControllerDirection>& t) {
        t.Base<CharacterControllerDirectionBase>("CharacterControllerDirectionBase")
            .Field("_baseMoveSpeed", &CharacterControllerDirection::_baseMoveSpeed);
    }

private:
    FloatReference _baseMoveSpeed;
};

namespace ZanthGames::CombatSystem {

// Moves only while its unit is alive.
class UnitMovementDirection : public CharacterControllerDirectionBase {
public:
    float BaseMoveSpeed() const override;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UnitMovementDirection>& t) {
        t.Base<CharacterControllerDirectionBase>("CharacterControllerDirectionBase");
    }

private:
    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    mutable Stats::UnitStat<float>* _moveSpeed = nullptr;
    mutable bool _lookedUp = false;
};

}  // namespace ZanthGames::CombatSystem
