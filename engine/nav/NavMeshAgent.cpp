/*
 * Holds one agent's settings and passes its movement requests to the NavMeshWorld it is registered
 * with. OnEnable offers the agent to the current world and OnDisable takes it out of the one in
 * _world; while _world is null, setters just store their value and movement calls do nothing.
 * Setters that store a new value tell the world afterwards through AgentChanged, so the world
 * reads the new setting.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
bool Usable(NavMeshAgent& agent, const char* what) {
    if (agent.isActiveAndEnabled()) return true;
    Log::Error("NavMeshAgent on '" + agent.gameObject().name() + "': " + what +
                   " needs an enabled agent on an active object",
               &agent);
    return false;
}
}  // namespace

void NavMeshAgent::SetSpeed(float speed) {
    _speed = speed;
    if (_world) _world->AgentChanged(*this);
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = acceleration;
    if (_world) _world->AgentChanged(*this);
}
void NavMeshAgent::SetRadius(float radius) {
    _radius = radius;
    if (_world) _world->AgentChanged(*this);
}
void NavMeshAgent::SetHeight(float height) {
    _height = height;
    if (_world) _world->AgentChanged(*this);
}
void NavMeshAgent::SetAreaMask(int mask) {
    // An unchanged mask leaves the plan alone. A changed one sets the remembered target to NaN,
    // which equals nothing, itself included, so no target can compare equal to it.
    if (_areaMask.value == mask) return;
    _areaMask.value = mask;
    // Other areas may take the same target to another point: plan it anew.
    _requestedTarget = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    if (_world) _world->AgentChanged(*this);
}
void NavMeshAgent::SetIsStopped(bool stopped) {
    if (_isStopped == stopped) return;
    _isStopped = stopped;
    if (_world) _world->AgentChanged(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Usable logs why the call was refused; an enabled agent without a world is refused silently.
    if (!Usable(*this, "SetDestination") || !_world) return false;
    return _world->SetDestination(*this, target);
}

glm::vec3 NavMeshAgent::destination() const { return _hasDestination ? _destination : transform().position(); }

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!Usable(*this, "Warp") || !_world) return false;
    return _world->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (!Usable(*this, "ResetPath") || !_world) return;
    _world->ResetPath(*this);
}

void NavMeshAgent::OnEnable() {
    if (NavMeshWorld* world = NavMeshWorld::Current()) world->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Leaves through _world, not Current(), so the agent is removed from the world that holds it
    // even if another is current by now.
    if (_world) _world->RemoveAgent(*this);
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::_speed)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("radius", &NavMeshAgent::_radius)
        .Field("height", &NavMeshAgent::_height)
        .Field("areaMask", &NavMeshAgent::_areaMask)
        .Field("updateRotation", &NavMeshAgent::_updateRotation)
        .Field("isStopped", &NavMeshAgent::_isStopped)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
