#pragma once
// Actors that wait in a line: the line sends them to slots, hears when they
// arrive and when the action it handed them starts and ends. The navmesh
// actor walks with a destination mover and turns to face the front on
// arrival; the path actor rides a bezier path follower.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "player/movement/BezierPathFollower.h"
#include "player/movement/CharacterControllerDestination.h"

class QueueActor : public engine::Behaviour {
public:
    engine::Event<> ActionStarted;
    engine::Event<> ActionFinished;
    engine::Event<> DestinationReached;

    virtual void RaiseDestinationReachedEvent() {
        if (DestinationReached.size() > 0) DestinationReached.Raise();
    }
    virtual void RaiseActionFinishedEvent() {
        if (ActionFinished.size() > 0) ActionFinished.Raise();
    }
    virtual void RaiseActionStartedEvent() {
        if (ActionStarted.size() > 0) ActionStarted.Raise();
    }
    virtual void Act() = 0;

    static void Reflect(engine::TypeBuilder<QueueActor>&) {}
};

class QueueActorNavmeshBase : public QueueActor {
public:
    // Walks to a slot; any one-time arrival callback of the mover is dropped.
    virtual void UpdateDestination(const glm::vec3& position);
    virtual void UpdateLookDirection(const glm::vec3& direction);
    CharacterControllerDestinationBase* CharacterController() const { return _characterController.get(); }
    const glm::quat& StandingRotation() const { return _standingRotation; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<QueueActorNavmeshBase>& t) {
        t.Base<QueueActor>("QueueActor")
            .Field("_characterController", &QueueActorNavmeshBase::_characterController)
            .Field("_lookRotationAdjustDuration", &QueueActorNavmeshBase::_lookRotationAdjustDuration);
    }

protected:
    // Arrival is reported at once; the turn to the standing rotation runs on.
    virtual void OnCharacterControllerReachedDestination();

    engine::Ref<CharacterControllerDestinationBase> _characterController;
    float _lookRotationAdjustDuration = 0.2f;
    glm::quat _standingRotation{1, 0, 0, 0};
    engine::Tween _standingRotationTween;

private:
    engine::EventHandle _reachedHandle;
};

class QueueActorPathBase : public QueueActor {
public:
    virtual void UpdateDistanceOnPath(float distance);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<QueueActorPathBase>& t) {
        t.Base<QueueActor>("QueueActor").Field("_bezierPathFollower", &QueueActorPathBase::_bezierPathFollower);
    }

protected:
    virtual void OnCharacterControllerReachedDestination() { RaiseDestinationReachedEvent(); }

    engine::Ref<BezierPathFollower> _bezierPathFollower;

private:
    engine::EventHandle _reachedHandle;
};
