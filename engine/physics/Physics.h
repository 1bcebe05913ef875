#pragma once
// Physics queries and settings over the current engine's PhysicsWorld, for
// game code. Queries see colliders where the last fixed step (or
// SyncTransforms) placed them; a collider enabled since is seen at once.
#include <cstdint>
#include <limits>
#include <span>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Transform;

// Whether a query reports trigger colliders; UseGlobal follows
// Physics::queriesHitTriggers() (true unless content/physics.json says otherwise).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Fills `results` with colliders touching or inside the sphere, in the
    // broadphase's order, and returns how many; colliders beyond the
    // buffer's size are dropped. Never allocates.
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                             std::uint32_t layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest hit along the ray; a collider containing the origin is not hit.
    // Distances beyond a million units are cut there.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at the start are not
    // hit. hit.point is the contact, hit.distance how far the centre travelled.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static glm::vec3 ClosestPoint(const glm::vec3& point, const Collider& collider);

    // The layer collision matrix: which layers raise trigger events with each
    // other and block character controllers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);

    // Places every collider where its transform is now, without waiting for the fixed step.
    static void SyncTransforms();
};

}  // namespace engine
