#pragma once
// A walking character's upright capsule, moved by Move(motion) with collide
// and slide against solid colliders (triggers are passed through, and still
// entered and left like with any body). It climbs steps up to stepOffset and
// slopes up to slopeLimit, and hovers skinWidth away from what it touches.
// The capsule never rotates with its object; center, radius and height scale
// with it.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    CharacterController() : Collider(ColliderKind::Character) {}

    // Moves by `motion` (world units) and returns where the capsule touched
    // something. Motions shorter than minMoveDistance are ignored. Only a
    // controller enabled on a live object moves.
    CollisionFlags Move(const glm::vec3& motion);

    // Whether the last Move ended touching ground below.
    bool isGrounded() const { return HasFlag(_collisionFlags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _collisionFlags; }
    // Displacement of the last Move over the frame's delta time.
    const glm::vec3& velocity() const { return _velocity; }

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }
    float minMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float distance) { _minMoveDistance = distance; }

    static void Reflect(TypeBuilder<CharacterController>& t);

private:
    friend class Collider;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    CollisionFlags _collisionFlags = CollisionFlags::None;
    glm::vec3 _velocity{0.0f};
};

}  // namespace engine
