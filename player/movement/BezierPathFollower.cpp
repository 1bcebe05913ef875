/*
 * Advances a distance counter along the path and steers the controller toward the point at that
 * distance, so the body chases a moving point and is never placed on the path directly. Arrival is
 * judged by the counter, not by where the body stands.
 */
#include "player/movement/BezierPathFollower.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "player/movement/MovementMath.h"

void BezierPathFollower::SetPath(const engine::BezierPath& path) {
    _path = path;
    _currentDistanceOnPath = _path.empty() ? 0.0f : _path.GetClosestDistanceAlongPath(transform().position());
}

void BezierPathFollower::SetDesiredDistanceOnPath(float distance) {
    _desiredDistanceOnPath = distance;
    _hasReachedDesiredDistance = _currentDistanceOnPath == _desiredDistanceOnPath;
}

void BezierPathFollower::Update() {
    CharacterControllerDirection* controller = _controller.get();
    if (_hasReachedDesiredDistance || !controller || _path.empty()) return;
    // The step scales with the controller's current intensity. From a standstill at intensity 0
    // the first Update adds nothing and only sets the intensity to 1; after that, speed 4 over
    // 0.02 s adds 0.08.
    const float step = engine::Time::deltaTime() * controller->MoveIntensity() * controller->BaseMoveSpeed();
    _currentDistanceOnPath = std::min(_currentDistanceOnPath + step, _desiredDistanceOnPath);
    const glm::vec3 point = _path.GetPointAtDistance(_currentDistanceOnPath, engine::PathEnd::Stop);
    if (_currentDistanceOnPath == _desiredDistanceOnPath) {
        _hasReachedDesiredDistance = true;
        DestinationReached.Raise();
        controller->SetMoveIntensity(0.0f);
        return;
    }
    glm::vec3 toPoint = point - transform().position();
    toPoint.y = 0.0f;
    controller->SetMoveDirection(MovementMath::SafeNormalize(toPoint));
    controller->SetMoveIntensity(1.0f);
}
