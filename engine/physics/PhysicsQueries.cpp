// Sphere overlaps, rays and sweeps over the collision world.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Caps the default infinite distance so that ray ends stay finite. An infinite factor times a zero
// direction component would give NaN.
constexpr float kMaxQueryDistance = 1e6f;

// Triangles of a mesh or height field near a point, in the shape's frame.
struct NearestTriangleCallback final : btTriangleCallback {
    // The query point, which must be set in the shape's frame before the triangles are visited.
    glm::vec3 point;
    // Squared distance to the nearest triangle so far. The largest float also marks that no
    // triangle has been seen, which ClosestPointOnBody checks.
    float bestDistance2 = std::numeric_limits<float>::max();
    glm::vec3 best{0.0f};
    void processTriangle(btVector3* triangle, int, int) override {
        const glm::vec3 q = ClosestPointOnTriangle(point, ToGlm(triangle[0]), ToGlm(triangle[1]), ToGlm(triangle[2]));
        const glm::vec3 d = q - point;
        const float d2 = glm::dot(d, d);
        // Strictly less, so of several equally near triangles the first one visited is kept.
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = q;
        }
    }
};

// Undoes the translation first and then the rotation, the reverse of how ClosestPointOnBody goes
// back to world space. No scale is involved, so a radius in world units can be used unchanged on
// the local point.
glm::vec3 ToLocal(const PhysicsBody& body, const glm::vec3& p) {
    return glm::inverse(body.frame.rotation) * (p - body.frame.position);
}

// The test shared by the public queries: the body's layer must be in the mask, and triggers pass
// only when asked for.
struct Filter {
    std::uint32_t mask;
    bool triggers;
    bool Accepts(const PhysicsBody& body) const {
        // The layer must be 0..31 for the shift to be defined. DefaultRaycastLayers has bit 2
        // clear, so a body on layer 2 is refused.
        return ((mask >> body.layer) & 1u) != 0 && (triggers || !body.trigger);
    }
};
}  // namespace

// Touching counts as overlapping. Meshes and height fields are tested as surfaces, so a sphere
// wholly inside a closed mesh that reaches no triangle does not overlap it.
bool PhysicsWorldImpl::SphereOverlapsBody(const PhysicsBody& body, const glm::vec3& center, float radius) {
    if (IsPrimitive(body.frame.kind)) {
        const glm::vec3 d = ClosestPointOnPrimitive(body.frame, center) - center;
        return glm::dot(d, d) <= radius * radius;
    }
    // The cast below is only valid for a concave shape. A body that is neither a primitive nor
    // concave reports no overlap.
    if (!body.shape || !body.shape->isConcave()) return false;
    NearestTriangleCallback nearest;
    nearest.point = ToLocal(body, center);
    const btVector3 r(radius, radius, radius);
    // Only triangles near the box around the sphere are worth visiting, as one farther away cannot
    // be within the radius. The box may still let in triangles that are too far, so the distance
    // decides afterwards.
    static_cast<const btConcaveShape&>(*body.shape).processAllTriangles(&nearest, ToBt(nearest.point) - r,
                                                                         ToBt(nearest.point) + r);
    return nearest.bestDistance2 <= radius * radius;
}

// Gives the point itself back when the body has no usable shape or no triangles, so callers can't
// tell that case from a point lying on the surface.
glm::vec3 PhysicsWorldImpl::ClosestPointOnBody(const PhysicsBody& body, const glm::vec3& point) {
    if (IsPrimitive(body.frame.kind)) return ClosestPointOnPrimitive(body.frame, point);
    if (!body.shape || !body.shape->isConcave()) return point;
    NearestTriangleCallback nearest;
    nearest.point = ToLocal(body, point);
    btVector3 lo, hi;
    // The shape's whole local box is searched, unlike in SphereOverlapsBody, because the nearest
    // triangle may be at any distance from the point.
    body.shape->getAabb(btTransform::getIdentity(), lo, hi);
    static_cast<const btConcaveShape&>(*body.shape).processAllTriangles(&nearest, lo, hi);
    if (nearest.bestDistance2 == std::numeric_limits<float>::max()) return point;
    return body.frame.position + body.frame.rotation * nearest.best;
}

bool PhysicsWorldImpl::HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        // UseGlobal lands here and is resolved when the query runs, so a changed setting affects
        // the next query.
        default: return Settings().queriesHitTriggers;
    }
}

int PhysicsWorldImpl::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                    std::uint32_t mask, bool triggers) {
    struct Callback final : btBroadphaseAabbCallback {
        Filter filter;
        glm::vec3 center;
        float radius;
        std::span<Collider*> results;
        int count = 0;
        bool process(const btBroadphaseProxy* proxy) override {
            // Checked before anything is written, so a full buffer is not overrun even if the
            // broadphase keeps calling.
            if (static_cast<size_t>(count) == results.size()) return false;
            const PhysicsBody& body = *BodyOf(proxy);
            // The broadphase only compares boxes. For a sphere of radius 1 at the origin, a body
            // whose closest point is (0.9, 0.9, 0) passes the box test, but its squared distance
            // of 1.62 is over 1 and it is left out.
            if (filter.Accepts(body) && SphereOverlapsBody(body, center, radius)) results[count++] = body.owner;
            return true;
        }
    } callback;
    // Written as a negation so that a NaN radius is refused along with negative ones. A radius of
    // 0 is allowed and tests a point.
    if (!(radius >= 0) || results.empty()) return 0;
    callback.filter = {mask, triggers};
    callback.center = center;
    callback.radius = radius;
    callback.results = results;
    const btVector3 r(radius, radius, radius);
    broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, callback);
    return callback.count;
}

bool PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance, std::uint32_t mask, bool triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN. The zero length must be caught here because the
    // next step divides by it.
    if (!(length > 0) || !(maxDistance > 0)) return false;
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    // Normalises and scales in one step, so the direction may have any length. With direction (0,
    // 0, 2) and no distance limit the factor is 1e6 / 2 and the ray ends 1e6 along Z.
    const glm::vec3 to = origin + direction * (distance / length);

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        Filter filter{};
        glm::vec3 origin{0.0f};
        // Replaces Bullet's own group and mask test, since the base version is not called. The
        // default filter has an empty mask and accepts nothing, so it must be filled in before the
        // ray test.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsBody& body = *BodyOf(proxy);
            // A collider around the origin is not hit from inside.
            return filter.Accepts(body) && !(IsPrimitive(body.frame.kind) &&
                                             ClosestPointOnPrimitive(body.frame, origin) == origin);
        }
    } callback(ToBt(origin), ToBt(to));
    callback.filter = {mask, triggers};
    callback.origin = origin;
    world.rayTest(ToBt(origin), ToBt(to), callback);
    // On a miss the caller's hit is left untouched.
    if (!callback.hasHit()) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 to 1 over the capped distance, not over the length of the
    // direction: 0.25 of a 20 unit ray is 5.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = BodyOf(callback.m_collisionObject)->owner;
    return true;
}

bool PhysicsWorldImpl::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                  RaycastHit& hit, float maxDistance, std::uint32_t mask, bool triggers) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || !(radius >= 0)) return false;
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    const glm::vec3 to = origin + direction * (distance / length);

    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        Filter filter{};
        glm::vec3 origin{0.0f};
        float radius = 0;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsBody& body = *BodyOf(proxy);
            // Bodies overlapped at the start are dropped before the sweep, so they can't hide a
            // body farther along the path. This covers meshes and height fields too, unlike the
            // origin test in Raycast.
            return filter.Accepts(body) && !SphereOverlapsBody(body, origin, radius);
        }
    } callback(ToBt(origin), ToBt(to));
    callback.filter = {mask, triggers};
    callback.origin = origin;
    callback.radius = radius;
    btSphereShape sphere(radius);
    const btQuaternion identity = btQuaternion::getIdentity();
    world.convexSweepTest(&sphere, btTransform(identity, ToBt(origin)), btTransform(identity, ToBt(to)), callback);
    if (!callback.hasHit()) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = BodyOf(callback.m_hitCollisionObject)->owner;
    return true;
}

// ---- character controllers ------------------------------------------------------

bool PhysicsWorldImpl::BlocksCharacter(const PhysicsBody& self, const PhysicsBody& other) const {
    // Sweeps, ground rays and depenetration for characters all filter through this function, so
    // they agree on what is solid.
    if (&other == &self || other.trigger || !LayersCollide(self.layer, other.layer)) return false;
    // What the character carries never blocks it.
    return !other.transform->IsChildOf(*self.transform);
}

// The direction must have unit length, because the hit distance is a fraction of the distance
// argument. Returns false and leaves the hit alone when there is nothing to sweep or nothing in
// the way.
bool PhysicsWorldImpl::SweepCharacter(PhysicsBody& self, const glm::vec3& from, const glm::vec3& direction,
                                      float distance, SweepHit& hit) {
    // The convex check guards the cast below, as Bullet sweeps convex shapes only.
    if (!(distance > 0) || !self.shape || !self.shape->isConvex()) return false;
    const glm::vec3 to = from + direction * distance;
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& a, const btVector3& b, const PhysicsWorldImpl& w, const PhysicsBody& s,
                 const glm::vec3& d)
            : ClosestConvexResultCallback(a, b), impl(w), self(s), direction(d) {}
        const PhysicsWorldImpl& impl;
        const PhysicsBody& self;
        glm::vec3 direction;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.BlocksCharacter(self, *BodyOf(proxy));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            // Bullet may report the normal in the hit object's space, so it is rotated to world
            // space before being compared with the world direction.
            btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            // Contacts we are moving away from don't stop us.
            if (ToGlm(normal).x * direction.x + ToGlm(normal).y * direction.y + ToGlm(normal).z * direction.z >= 0)
                return m_closestHitFraction;
            // Only contacts facing the motion are recorded. Moving along (1, 0, 0), a floor normal
            // (0, 1, 0) gives 0 and is passed over, while a wall normal (-1, 0, 0) gives -1 and
            // stops the sweep.
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } callback(ToBt(from), ToBt(to), *this, self, direction);
    const btQuaternion identity = btQuaternion::getIdentity();
    world.convexSweepTest(static_cast<const btConvexShape*>(self.shape.get()), btTransform(identity, ToBt(from)),
                          btTransform(identity, ToBt(to)), callback);
    if (!callback.hasHit()) return false;
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.body = BodyOf(callback.m_hitCollisionObject);
    return true;
}

// Follows a single line instead of the character's shape, with the same blocking rules as
// SweepCharacter. The direction must be of unit length here too, and contacts are not filtered by
// the way they face.
bool PhysicsWorldImpl::RaycastCharacter(const PhysicsBody& self, const glm::vec3& from, const glm::vec3& direction,
                                        float distance, SweepHit& hit) {
    const glm::vec3 to = from + direction * distance;
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b, const PhysicsWorldImpl& w, const PhysicsBody& s)
            : ClosestRayResultCallback(a, b), impl(w), self(s) {}
        const PhysicsWorldImpl& impl;
        const PhysicsBody& self;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.BlocksCharacter(self, *BodyOf(proxy));
        }
    } callback(ToBt(from), ToBt(to), *this, self);
    world.rayTest(ToBt(from), ToBt(to), callback);
    if (!callback.hasHit()) return false;
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.body = BodyOf(callback.m_collisionObject);
    return true;
}

// Returns a position moved out of whatever blocks the character. The body itself is left where it
// was, so the caller has to apply the result.
glm::vec3 PhysicsWorldImpl::Depenetrate(PhysicsBody& self, glm::vec3 position) {
    struct Callback final : btCollisionWorld::ContactResultCallback {
        Callback(const PhysicsWorldImpl& w, const PhysicsBody& s) : impl(w), self(s) {}
        const PhysicsWorldImpl& impl;
        const PhysicsBody& self;
        float depth = 0;
        glm::vec3 push{0.0f};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.BlocksCharacter(self, *BodyOf(proxy));
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet reports penetration as a negative distance, so depth is positive when
            // overlapping. Starting from 0 skips contacts that are merely close, and the deepest
            // one wins.
            const float d = -point.getDistance();
            if (d <= depth) return 0;
            depth = d;
            // The normal points from the second object to the first.
            const glm::vec3 n = ToGlm(point.m_normalWorldOnB);
            // Bullet may pass the pair in either order, so the normal is flipped when self is the
            // second object. The push then points out of the obstacle.
            push = a->getCollisionObject() == &self.object ? n : -n;
            return 0;
        }
    };
    // contactTest reads the object's own pose; the broadphase needn't follow each probe.
    const btTransform original = self.object.getWorldTransform();
    // Leaving one obstacle can press the character into another, as in a corner, so it probes
    // again after each push, four times at most.
    for (int i = 0; i < 4; ++i) {
        self.object.setWorldTransform(btTransform(original.getRotation(), ToBt(position)));
        // A fresh callback per probe, since depth and push must start from zero again.
        Callback callback(*this, self);
        world.contactTest(&self.object, callback);
        if (callback.depth <= 1e-4f) break;
        // The extra 0.001 leaves a small gap so that the next probe doesn't find the same contact.
        // A depth of 0.05 with push (0, 1, 0) lifts the position by 0.051.
        position += callback.push * (callback.depth + 1e-3f);
    }
    self.object.setWorldTransform(original);
    return position;
}

}  // namespace engine
