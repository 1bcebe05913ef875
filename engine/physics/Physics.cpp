/*
 * Forwards static calls from game code to the current PhysicsWorld, which is looked up again on
 * each call that needs it. Overlaps, rays and sweeps run in the world's PhysicsWorldImpl, after
 * the trigger choice is turned into a plain bool. Settings are read and changed in the world's own
 * PhysicsSettings. Without a current world those queries find nothing, setters do nothing and
 * getters answer with defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return 0;
    PhysicsWorldImpl& impl = world->impl();
    return impl.OverlapSphere(center, radius, results, layerMask, impl.HitsTriggers(triggers));
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // One slot is enough to learn whether anything overlaps, since further matches are dropped
    // once the buffer is full.
    Collider* first[1];
    return OverlapSphere(center, radius, first, layerMask, triggers) > 0;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return false;
    PhysicsWorldImpl& impl = world->impl();
    return impl.Raycast(origin, direction, hit, maxDistance, layerMask, impl.HitsTriggers(triggers));
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return false;
    PhysicsWorldImpl& impl = world->impl();
    return impl.SphereCast(origin, radius, direction, hit, maxDistance, layerMask, impl.HitsTriggers(triggers));
}

glm::vec3 Physics::ClosestPoint(const glm::vec3& point, const Collider& collider) {
    return collider.ClosestPoint(point);
}

// The matrix stores which layers collide, so the flag is inverted on the way in. SetLayerCollision
// logs and refuses layers outside 0..31.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->mutableSettings().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The range check must come before the array access and the shift. Without a world, or for a
    // bad layer, the pair counts as not ignored.
    if (!world || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    const PhysicsSettings& settings = world->settings();
    // A clear bit means ignored. One row is enough because SetLayerCollision writes both. If layer
    // 1 has the mask 0xFFFFFFFB, bit 2 is clear and layers 1 and 2 ignore each other.
    return ((settings.collisionMasks[static_cast<size_t>(layer1)] >> layer2) & 1u) == 0;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->settings().queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->mutableSettings().queriesHitTriggers = hit;
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this is the gravity of a freshly constructed PhysicsSettings, not zero by
    // rule.
    return world ? world->settings().gravity : PhysicsSettings().gravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->mutableSettings().gravity = gravity;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
