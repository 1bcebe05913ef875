#pragma once
// Destination movers: a navigation agent walks the character to a point and
// the mover reports the arrival once per destination, through
// DestinationReached and an optional one-time callback. The agent's speed is
// the move intensity times the base speed, from a shared float value
// (CharacterControllerDestination) or the unit's MoveSpeed stat
// (UnitMovementDestination).
#include <functional>

#include <glm/vec3.hpp>

#include "core/values/ValueReference.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/movement/MovementInterfaces.h"
#include "player/stats/Unit.h"

class CharacterControllerDestinationBase : public engine::Behaviour, public ICharacterMovementController {
public:
    // Who turns the body: nobody, this mover (toward the agent's velocity) or the agent itself.
    enum class RotationUpdater { None = 0, Controller = 1, NavigationAgent = 2 };

    float CurrentMoveSpeed() const override;
    virtual float BaseMoveSpeed() const = 0;

    // Replaces (or, without one, clears) the one-time callback and walks there.
    void SetDestination(const glm::vec3& destination, std::function<void()> onReach = {});
    void ClearOneTimeDestinationReachCallback() { OneTimeDestinationReachedCallback = nullptr; }

    float MoveIntensity() const { return _moveIntensity; }
    void SetMoveIntensity(float intensity);
    float StoppingDistance() const { return _agent ? _agent->stoppingDistance() : 0.0f; }
    void SetStoppingDistance(float distance);
    float RemainingDistance() const { return _agent ? _agent->remainingDistance() : 0.0f; }
    RotationUpdater RotationUpdateHandler() const { return _rotationUpdater; }
    void SetRotationUpdateHandler(RotationUpdater updater);
    bool UpdateRotation() const { return _rotationUpdater == RotationUpdater::Controller; }
    bool ReachedDestination() const { return _reachedDestination; }
    engine::NavMeshAgent* Agent() const { return _agent.get(); }
    void SetAgent(engine::NavMeshAgent* agent) { _agent.Reset(agent); }

    engine::Event<> DestinationReached;
    std::function<void()> OneTimeDestinationReachedCallback;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CharacterControllerDestinationBase>& t);

protected:
    void UpdateAgentSpeed();
    bool Arrived() const;

    engine::Ref<engine::NavMeshAgent> _agent;
    RotationUpdater _rotationUpdater = RotationUpdater::None;
    bool _moveSpeedAffectsRotationSpeed = true;
    float _rotationSpeed = 360;
    float _moveIntensity = 1;
    bool _reachedDestination = true;
};

class CharacterControllerDestination : public CharacterControllerDestinationBase {
public:
    float BaseMoveSpeed() const override { return _baseMoveSpeed.Value(); }
    FloatReference& BaseMoveSpeedReference() { return _baseMoveSpeed; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<CharacterControllerDestination>& t) {
        t.Base<CharacterControllerDestinationBase>("CharacterControllerDestinationBase")
            .Field("_baseMoveSpeed", &CharacterControllerDestination::_baseMoveSpeed);
    }

private:
    FloatReference _baseMoveSpeed;
    engine::EventHandle _baseChanged;
};

class UnitMovementDestination : public CharacterControllerDestinationBase {
public:
    float BaseMoveSpeed() const override;
    void SetUnit(ZanthGames::CombatSystem::Unit* unit) {
        _unit.Reset(unit);
        _lookedUp = false;
    }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UnitMovementDestination>& t) {
        t.Base<CharacterControllerDestinationBase>("CharacterControllerDestinationBase")
            .Field("_unit", &UnitMovementDestination::_unit);
    }

private:
    ZanthGames::CombatSystem::Stats::UnitStat<float>* MoveSpeedStat() const;

    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    mutable ZanthGames::CombatSystem::Stats::UnitStat<float>* _moveSpeed = nullptr;
    mutable bool _lookedUp = false;
    engine::EventHandle _speedChanged;
};
