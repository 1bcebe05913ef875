#pragma once
// Walks a direction mover along a bezier path up to a desired distance on
// it (queues move their customers forward this way), then stops it and
// raises DestinationReached.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/BezierPath.h"
#include "player/movement/CharacterControllerDirection.h"

class BezierPathFollower : public engine::Behaviour {
public:
    // The follower starts where its position lies closest to the path.
    void SetPath(const engine::BezierPath& path);
    void SetDesiredDistanceOnPath(float distance);
    float CurrentDistanceOnPath() const { return _currentDistanceOnPath; }
    float DesiredDistanceOnPath() const { return _desiredDistanceOnPath; }
    bool HasReachedDesiredDistance() const { return _hasReachedDesiredDistance; }
    void SetController(CharacterControllerDirection* controller) { _controller.Reset(controller); }

    engine::Event<> DestinationReached;

    void Update() override;

    static void Reflect(engine::TypeBuilder<BezierPathFollower>& t) {
        t.Field("_controller", &BezierPathFollower::_controller);
    }

private:
    engine::Ref<CharacterControllerDirection> _controller;
    float _currentDistanceOnPath = 0;
    float _desiredDistanceOnPath = 0;
    bool _hasReachedDesiredDistance = true;
    engine::BezierPath _path;
};
