/*
 * Hands the walking to the navigation agent and keeps three things in step with it: its speed, who
 * rotates the body, and whether the arrival has been reported. SetDestination arms the report, and
 * Update polls the agent and fires it. The subclasses supply BaseMoveSpeed and call
 * UpdateAgentSpeed when that value changes, since the agent holds only the last speed it was
 * given.
 */
#include "player/movement/CharacterControllerDestination.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "player/movement/MovementMath.h"
#include "player/stats/Unit.h"

void CharacterControllerDestinationBase::Reflect(engine::TypeBuilder<CharacterControllerDestinationBase>& t) {
    t.Implements("ICharacterMovementController")
        .Field("_agent", &CharacterControllerDestinationBase::_agent)
        .Field("_rotationUpdater", &CharacterControllerDestinationBase::_rotationUpdater)
        .Field("_moveSpeedAffectsRotationSpeed", &CharacterControllerDestinationBase::_moveSpeedAffectsRotationSpeed)
        .Field("_rotationSpeed", &CharacterControllerDestinationBase::_rotationSpeed)
        .Field("_moveIntensity", &CharacterControllerDestinationBase::_moveIntensity);
}

float CharacterControllerDestinationBase::CurrentMoveSpeed() const {
    return _agent ? glm::length(_agent->velocity()) : 0.0f;
}

void CharacterControllerDestinationBase::SetDestination(const glm::vec3& destination, std::function<void()> onReach) {
    OneTimeDestinationReachedCallback = std::move(onReach);
    // Arms the arrival report again. Without an agent the flag still clears, but Update returns
    // early and nothing is reported.
    _reachedDestination = false;
    if (_agent) _agent->SetDestination(destination);
}

void CharacterControllerDestinationBase::SetMoveIntensity(float intensity) {
    _moveIntensity = intensity;
    UpdateAgentSpeed();
}

void CharacterControllerDestinationBase::SetStoppingDistance(float distance) {
    if (_agent) _agent->SetStoppingDistance(distance);
}

void CharacterControllerDestinationBase::SetRotationUpdateHandler(RotationUpdater updater) {
    _rotationUpdater = updater;
    if (_agent) _agent->SetUpdateRotation(updater == RotationUpdater::NavigationAgent);
}

void CharacterControllerDestinationBase::UpdateAgentSpeed() {
    if (_agent) _agent->SetSpeed(_moveIntensity * BaseMoveSpeed());
}

void CharacterControllerDestinationBase::Start() {
    // Pushes the reflected settings to the agent, because loading the fields directly does not go
    // through the setters.
    SetRotationUpdateHandler(_rotationUpdater);
    UpdateAgentSpeed();
}

// Needs a non-null agent, which Update checks first. Being within the stopping distance is not
// enough: while the agent still has a path it must also have come to a complete stop, so one
// gliding in at speed 0.3 has not arrived yet.
bool CharacterControllerDestinationBase::Arrived() const {
    const engine::NavMeshAgent& a = *_agent;
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
           (!a.hasPath() || a.velocity() == glm::vec3(0.0f));
}

void CharacterControllerDestinationBase::Update() {
    if (!_agent) return;
    const glm::vec3 velocity = _agent->velocity();
    if (_rotationUpdater == RotationUpdater::Controller && glm::dot(velocity, velocity) > 0.001f) {
        float maxDegrees = _rotationSpeed * engine::Time::deltaTime();
        // At 360 degrees per second and a 0.02 s frame the limit is 7.2 degrees; moving at speed 3
        // raises it to 21.6, so slow walkers also turn slowly.
        if (_moveSpeedAffectsRotationSpeed) maxDegrees *= CurrentMoveSpeed();
        engine::Transform& body = transform();
        const glm::quat facing = MovementMath::LookRotation({velocity.x, 0.0f, velocity.z});
        body.SetRotation(MovementMath::RotateTowards(body.rotation(), facing, maxDegrees));
    }
    if (!_reachedDestination && Arrived()) {
        // Set before the event and the callback run, so that a SetDestination made inside either
        // one can clear it again and have its own arrival reported.
        _reachedDestination = true;
        DestinationReached.Raise();
        // Copied: the callback may set the next destination and so replace itself.
        if (auto callback = OneTimeDestinationReachedCallback) callback();
    }
}

// ---- a shared float as base speed -------------------------------------------------

void CharacterControllerDestination::OnEnable() {
    _baseChanged = _baseMoveSpeed.AddValueChanged([this](float) { UpdateAgentSpeed(); });
}

void CharacterControllerDestination::OnDisable() { _baseMoveSpeed.RemoveValueChanged(_baseChanged); }

// ---- the unit's MoveSpeed as base speed --------------------------------------------

ZanthGames::CombatSystem::Stats::UnitStat<float>* UnitMovementDestination::MoveSpeedStat() const {
    // Looks the stat up once per unit and remembers even a null result. With no unit set the flag
    // stays false, so a unit assigned later is still looked up.
    if (!_lookedUp && _unit) {
        _lookedUp = true;
        _moveSpeed = _unit->GetStat<float>(ZanthGames::CombatSystem::UnitStatType::MoveSpeed);
    }
    return _unit ? _moveSpeed : nullptr;
}

float UnitMovementDestination::BaseMoveSpeed() const {
    auto* stat = MoveSpeedStat();
    return stat ? stat->Value() : 0.0f;
}

void UnitMovementDestination::OnEnable() {
    if (auto* stat = MoveSpeedStat()) _speedChanged = stat->ValueChanged.Subscribe([this](float) { UpdateAgentSpeed(); });
}

void UnitMovementDestination::OnDisable() {
    if (auto* stat = MoveSpeedStat()) stat->ValueChanged.Unsubscribe(_speedChanged);
}
