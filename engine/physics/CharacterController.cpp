#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kEpsilon = 1e-5f;

// One Move: up (step offset and upward motion), sideways (collide and slide
// along walls), then down (back from the step, downward motion, and a snap
// onto ground within the step height).
class Mover {
public:
    Mover(PhysicsWorldImpl& world, PhysicsBody& body, float skin) : _world(world), _body(body), _skin(skin) {}

    // Moves up to `distance` along unit `direction`, stopping `skin` short of
    // what it hits. `reach` extends the look-ahead without moving further.
    float Sweep(glm::vec3& position, const glm::vec3& direction, float distance, SweepHit& hit, bool& blocked,
                float reach = 0) {
        blocked = false;
        if (distance + reach <= 0) return 0;
        if (!_world.SweepCharacter(_body, position, direction, distance + reach + _skin, hit)) {
            position += direction * distance;
            return distance;
        }
        blocked = true;
        // A grazing approach keeps the skin across the surface, not along the motion.
        const float facing = std::max(-glm::dot(direction, hit.normal), 0.25f);
        const float moved = std::clamp(hit.distance - _skin / facing, 0.0f, distance);
        position += direction * moved;
        return moved;
    }

    // Walls stop only the horizontal part: steps and slopes are climbed by the lift.
    void Side(glm::vec3& position, const glm::vec3& motion, CollisionFlags& flags) {
        glm::vec3 remaining = motion;
        glm::vec3 lastNormal(0.0f);
        for (int i = 0; i < 4; ++i) {
            const float length = glm::length(remaining);
            if (length < kEpsilon) return;
            const glm::vec3 direction = remaining / length;
            SweepHit hit;
            bool blocked;
            float moved = Sweep(position, direction, length, hit, blocked);
            // Touching a surface the motion runs along (the ground, from inside
            // the skin) is no wall: step off it by the skin and look again.
            if (blocked && moved <= kEpsilon && glm::dot(direction, hit.normal) > -0.1f) {
                position += hit.normal * _skin;
                moved = Sweep(position, direction, length, hit, blocked);
            }
            if (!blocked) return;
            flags |= CollisionFlags::Sides;
            glm::vec3 normal(hit.normal.x, 0.0f, hit.normal.z);
            if (glm::length(normal) < 1e-4f) return;
            normal = glm::normalize(normal);
            glm::vec3 rest = direction * (length - moved);
            rest -= normal * glm::dot(rest, normal);
            rest.y = 0;
            // In a corner the crease of two upright walls goes straight up: nothing left to slide.
            if (i > 0 && glm::dot(rest, lastNormal) < -kEpsilon) return;
            if (glm::dot(rest, motion) <= 0) return;
            lastNormal = normal;
            remaining = rest;
        }
    }

    // The capsule's round bottom meets a step's edge with a tilted normal;
    // the surface just past the contact tells a flat top from a slope.
    glm::vec3 GroundNormal(const glm::vec3& position, const SweepHit& hit, float cosSlope) {
        if (hit.normal.y >= cosSlope) return hit.normal;
        glm::vec3 away(hit.point.x - position.x, 0.0f, hit.point.z - position.z);
        if (glm::length(away) < 1e-4f) return hit.normal;
        away = glm::normalize(away);
        const glm::vec3 probe = hit.point + away * 0.02f + kUp * 0.05f;
        SweepHit below;
        if (_world.RaycastCharacter(_body, probe, -kUp, 0.1f, below) && below.normal.y >= cosSlope)
            return below.normal;
        return hit.normal;
    }

    struct Ground {
        glm::vec3 normal{0.0f};  // zero when nothing was landed on
        glm::vec3 point{0.0f};
    };

    Ground Down(glm::vec3& position, float distance, float snap, float cosSlope, CollisionFlags& flags) {
        glm::vec3 direction = -kUp;
        SweepHit hit;
        bool blocked;
        float moved = Sweep(position, direction, distance, hit, blocked, snap);
        if (!blocked) return {};
        if (moved == distance && hit.distance > distance + _skin) {
            // Ground within the snap reach: settle on it.
            position += direction * std::max(hit.distance - _skin - distance, 0.0f);
        }
        flags |= CollisionFlags::Below;
        glm::vec3 ground = GroundNormal(position, hit, cosSlope);
        const glm::vec3 contact = hit.point;
        // Too steep to stand on: slide down along it.
        float remaining = distance - moved;
        for (int i = 0; i < 3 && ground.y < cosSlope && remaining > kEpsilon; ++i) {
            glm::vec3 rest = direction * remaining;
            rest -= ground * glm::dot(rest, ground);
            const float length = glm::length(rest);
            if (length < kEpsilon) break;
            direction = rest / length;
            moved = Sweep(position, direction, length, hit, blocked);
            remaining = length - moved;
            if (!blocked) break;
            ground = GroundNormal(position, hit, cosSlope);
        }
        return {ground, contact};
    }

private:
    PhysicsWorldImpl& _world;
    PhysicsBody& _body;
    float _skin;
};
}  // namespace

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled() || !_world || !_body || _body->activeIndex < 0) {
        Log::Warning("CharacterController.Move called on an inactive controller of '" + gameObject().name() + "'",
                     this);
        return CollisionFlags::None;
    }
    PhysicsWorldImpl& world = _world->impl();
    PhysicsBody& body = *_body;
    world.Settings();        // the layer matrix decides what blocks us
    world.Sync(body, true);  // the transform may have been set since
    const glm::vec3 start = body.frame.position;
    if (glm::length(motion) < _minMoveDistance) {
        _velocity = glm::vec3(0.0f);
        return _collisionFlags;
    }

    const float skin = std::max(_skinWidth, 1e-3f);
    const float cosSlope = std::cos(glm::radians(std::clamp(_slopeLimit, 0.0f, 90.0f)));
    const float vertical = glm::dot(motion, kUp);
    const glm::vec3 side = motion - kUp * vertical;
    const float sideLength = glm::length(side);
    const glm::vec3 recovered = world.Depenetrate(body, start);
    const float feet = recovered.y - body.frame.halfSegment - body.frame.radius;
    Mover mover(world, body, skin);

    // Standing characters lift by the step offset (or what the slope limit
    // allows over this distance) so low steps and walkable slopes pass below.
    float lift = 0;
    if (isGrounded() && sideLength > kEpsilon && vertical <= 0)
        lift = std::max(std::max(_stepOffset, 0.0f), sideLength * std::tan(glm::radians(std::clamp(_slopeLimit, 0.0f, 89.0f))));

    glm::vec3 position;
    CollisionFlags flags;
    for (int attempt = 0; attempt < 2; ++attempt) {
        position = recovered;
        flags = CollisionFlags::None;
        SweepHit hit;
        bool blocked = false;
        const float up = std::max(vertical, 0.0f) + lift;
        float lifted = 0;
        if (up > 0) {
            const float moved = mover.Sweep(position, kUp, up, hit, blocked);
            if (blocked) flags |= CollisionFlags::Above;
            lifted = std::max(moved - std::max(vertical, 0.0f), 0.0f);
        }
        if (sideLength > kEpsilon) mover.Side(position, side, flags);
        const float down = std::max(-vertical, 0.0f) + lifted;
        const Mover::Ground ground = down > 0 ? mover.Down(position, down, lifted, cosSlope, flags) : Mover::Ground{};
        // A step must land on ground we can stand on, no higher above our
        // feet than the lift: not on the top edge of a step that is too high.
        if (lift > 0 && HasFlag(flags, CollisionFlags::Below) &&
            (ground.normal.y < cosSlope || ground.point.y - feet > lift + 1e-3f)) {
            lift = 0;
            continue;
        }
        break;
    }

    world.Place(body, position);
    Transform& t = transform();
    t.SetPosition(t.position() + (position - start));
    body.transformVersion = t.version();
    const float dt = Time::deltaTime();
    _velocity = dt > 0 ? (position - start) / dt : glm::vec3(0.0f);
    _collisionFlags = flags;
    return flags;
}

}  // namespace engine
