#pragma once
// Base of every collider: a shape placed on its object (offset by `center`),
// solid or a trigger. While enabled on a live object it is in the physics
// world, follows its transform at every fixed step and takes part in trigger
// events and queries. Its Bullet objects are made at its first enabling and
// freed with the component.
//
// Trigger events: a pair of overlapping colliders raises OnTriggerEnter, then
// OnTriggerStay at each later fixed step, then OnTriggerExit, when at least
// one of them is a trigger, at least one belongs to a Rigidbody or is a
// CharacterController, their layers interact (PhysicsSettings) and they are
// neither on one object nor on one Rigidbody. Each side's object gets the
// call with the other collider, its Rigidbody's object too when that is
// another object; like mainstream engines, disabled behaviours of a live
// object get them as well. A collider disabled, deactivated or destroyed
// while inside reports the exit at once to each side whose object is still
// live and not being destroyed; one enabled while overlapping reports its
// enter at the next fixed step.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;
struct ShapeFrame;

enum class ColliderKind : std::uint8_t { Box, Sphere, Capsule, Mesh, HeightField, Character };

class Collider : public Behaviour {
public:
    ~Collider() override;

    ColliderKind kind() const { return _kind; }
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's space.
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The nearest active and enabled Rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to `point` (the point itself when
    // inside); for meshes and height fields, the nearest point of the surface
    // as the physics world last placed it.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    explicit Collider(ColliderKind kind) : _kind(kind) {}
    // A size field changed: the shape is rebuilt now.
    void MarkShapeChanged();

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend struct PhysicsWorldImpl;
    // World placement and size of the shape from the current transform;
    // `scale` receives the absolute lossy scale it was computed with.
    void ComputeFrame(ShapeFrame& frame, glm::vec3& scale) const;
    void ReleaseBody();

    ColliderKind _kind;
    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
};

}  // namespace engine
