/*
 * Runs one routine that alternates a Provide call with a wait, and the two Provide versions
 * translate the target's position into orders for their kind of mover. The setters only rewrite
 * the stored wait, which the routine reads after its next Provide, so a wait already under way is
 * not cut short.
 */
#include "player/movement/FollowTargetProviders.h"

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "player/movement/MovementMath.h"

namespace {
// Intensities this small would only make the follower creep.
float Intensity(const engine::AnimationCurve& curve, float distance) {
    const float value = curve.Evaluate(distance);
    // A curve value of 0.05 becomes 0, while 0.06 passes through unchanged.
    return value <= 0.05f ? 0.0f : value;
}
}  // namespace

void FollowTargetProviderBase::Start() {
    if (_playOnStart) StartProviding();
}

void FollowTargetProviderBase::SetUpdateMode(TargetUpdateMode mode) {
    _updateMode = mode;
    UpdateYieldInstruction();
}

void FollowTargetProviderBase::SetUpdateInterval(float seconds) {
    _updateInterval = seconds;
    if (_updateMode == TargetUpdateMode::PerInterval) UpdateYieldInstruction();
}

void FollowTargetProviderBase::StartProviding() {
    // Ends an earlier routine first, so repeated calls never leave two of them driving the mover.
    StopProviding();
    _providing = true;
    _routine = StartRoutine(ProvideRoutine());
}

void FollowTargetProviderBase::StopProviding() {
    StopRoutine(_routine);
    _providing = false;
}

engine::Routine FollowTargetProviderBase::ProvideRoutine() {
    UpdateYieldInstruction();
    while (true) {
        Provide();
        if (_wait.mode == TargetUpdateMode::PerInterval) {
            co_await engine::WaitSeconds(_wait.seconds);
        } else if (_wait.mode == TargetUpdateMode::OnPhysicsStep) {
            // Copied into the lambda, so the wait ends once the physics clock has moved past the
            // value seen here.
            const double stepped = engine::Time::State().fixedTime;
            auto nextStep = [stepped] { return engine::Time::State().fixedTime > stepped; };
            co_await engine::WaitUntil(nextStep);
        } else {
            co_await engine::NextFrame();
        }
    }
}

void FollowTargetDirectionProvider::Provide() {
    engine::Transform* target = FollowTransform();
    CharacterControllerDirection* controller = _controller.get();
    if (!target || !controller) return;
    glm::vec3 toTarget = target->position() - controller->transform().position();
    toTarget.y = 0.0f;
    const float distance = glm::length(toTarget);
    controller->SetMoveDirection(MovementMath::SafeNormalize(toTarget));
    // The curve sees the distance left before the stopping ring: 3 away with a stopping distance
    // of 1 evaluates it at 2.
    controller->SetMoveIntensity(Intensity(_speedByRemainingDistance, distance - _stoppingDistance));
}

void FollowTargetDestinationProvider::Provide() {
    engine::Transform* target = FollowTransform();
    CharacterControllerDestinationBase* controller = _controller.get();
    if (!target || !controller) return;
    // Sent without a callback, so each call also clears the mover's one-time callback and arms its
    // arrival report again.
    controller->SetDestination(target->position());
    controller->SetMoveIntensity(
        Intensity(_speedByRemainingDistance, controller->RemainingDistance() - controller->StoppingDistance()));
}
