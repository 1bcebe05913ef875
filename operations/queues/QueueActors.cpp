/*
 * Passes movement commands from the line to an actor's mover and turns the mover's arrival into
 * the actor's own event. Subscriptions last only while the actor is enabled, so arrivals in
 * between go unheard. For the navmesh actor the look direction is merely stored and takes effect
 * at the next arrival, so it has to be set before the actor gets there.
 */
#include "operations/queues/QueueActors.h"

#include "core/services/ZanthLogger.h"
#include "player/movement/MovementMath.h"

void QueueActorNavmeshBase::UpdateDestination(const glm::vec3& position) {
    // A turn still running from the last slot would otherwise go on rotating the character while
    // it walks.
    _standingRotationTween.Kill();
    if (!_characterController) {
        ZanthLogger::LogError("A queue actor has no character controller; it cannot walk to its slot", this);
        return;
    }
    _characterController->SetDestination(position);
}

void QueueActorNavmeshBase::UpdateLookDirection(const glm::vec3& direction) {
    _standingRotation = MovementMath::LookRotation(direction);
}

void QueueActorNavmeshBase::OnCharacterControllerReachedDestination() {
    _standingRotationTween.Kill();
    _standingRotationTween =
        engine::Tween::RotateQuaternion(_characterController->transform(), _standingRotation, _lookRotationAdjustDuration);
    RaiseDestinationReachedEvent();
}

void QueueActorNavmeshBase::OnEnable() {
    if (_characterController)
        _reachedHandle = _characterController->DestinationReached.Subscribe([this] { OnCharacterControllerReachedDestination(); });
}

void QueueActorNavmeshBase::OnDisable() {
    if (_characterController) _characterController->DestinationReached.Unsubscribe(_reachedHandle);
    _reachedHandle = {};
}

void QueueActorPathBase::UpdateDistanceOnPath(float distance) {
    if (_bezierPathFollower) _bezierPathFollower->SetDesiredDistanceOnPath(distance);
}

void QueueActorPathBase::OnEnable() {
    if (_bezierPathFollower)
        _reachedHandle = _bezierPathFollower->DestinationReached.Subscribe([this] { OnCharacterControllerReachedDestination(); });
}

void QueueActorPathBase::OnDisable() {
    if (_bezierPathFollower) _bezierPathFollower->DestinationReached.Unsubscribe(_reachedHandle);
    _reachedHandle = {};
}
