#pragma once
// A character that walks the navigation mesh. While enabled on a live object
// it stands on the mesh (snapped to the nearest point within about a metre
// when it starts off it) and the crowd moves its transform toward its
// destination, steering around other agents. Moving the transform from code
// places the agent where it was put, keeping its destination.
//
// Destinations: SetDestination takes the nearest point of the mesh (within
// the agent's areas) within 5 m of the point, and refuses, with a warning
// and false, a point with no mesh that near; the agent then keeps what it
// was doing. The path is planned at the next crowd step (pathPending until
// then). The agent slows down near its goal and stops once within its
// stopping distance (or within 5 cm, where it steps onto the goal): from then
// on its velocity is exactly zero and its remaining distance is within its
// stopping distance, until the next destination.
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
public:
    static constexpr float kDestinationSearchDistance = 5.0f;
    static constexpr float kArrivalTolerance = 0.05f;

    // Settings; changes reach a walking agent at once.
    float speed() const { return _speed; }
    void SetSpeed(float speed);
    float angularSpeed() const { return _angularSpeed; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int areaMask() const { return _areaMask.value; }
    void SetAreaMask(int mask);
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // Movement. SetDestination, Warp and ResetPath need an enabled agent on a live object.
    bool SetDestination(const glm::vec3& target);
    // The goal on the mesh, or the agent's position when it has none.
    glm::vec3 destination() const;
    // Moves the agent to the nearest mesh point within about a metre and drops its path.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    bool isStopped() const { return _isStopped; }
    // A stopped agent keeps its path and brakes to a halt; false walks on.
    void SetIsStopped(bool stopped);

    // State, as of the last crowd step.
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    bool pathPending() const { return _pathPending; }
    bool hasPath() const { return _hasPath; }
    NavMeshPathStatus pathStatus() const { return _pathStatus; }
    // Along the path; infinity while the path is pending or could not be found.
    float remainingDistance() const { return _remainingDistance; }
    const glm::vec3& velocity() const { return _velocity; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavMeshWorld;

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    NavAreaMask _areaMask;
    bool _updateRotation = true;

    // Kept by the NavMeshWorld.
    NavMeshWorld* _world = nullptr;
    int _crowdIndex = -1;
    size_t _slot = 0;
    bool _isStopped = false;
    bool _hasDestination = false;
    bool _arrived = false;
    bool _finalApproach = false;
    bool _pathPending = false;
    bool _hasPath = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
    glm::vec3 _destination{0.0f};
    glm::vec3 _requestedTarget{0.0f};  // as the caller gave it, before it was taken onto the mesh
    float _remainingDistance = 0.0f;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _placedPosition{0.0f};
    std::uint64_t _placedVersion = 0;
};

}  // namespace engine
