/*
 * Ties a collider component to its body in the physics world and works out where its shape stands.
 * OnEnable picks a world and hands the collider to it, OnDisable takes the body out but keeps it,
 * and OnDestroy or the destructor frees it. Setters store their value first, then pass it on if
 * there is a body. ComputeFrame turns the transform and size fields into a world placement, which
 * ClosestPoint uses for primitive shapes.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() { ReleaseBody(); }

// Runs from both OnDestroy and the destructor; clearing the pointer makes the second call do
// nothing.
void Collider::ReleaseBody() {
    if (_world && _body) _world->impl().Release(*_body);
    _body = nullptr;
}

void Collider::OnEnable() {
    // A world once chosen is kept, so enabling again returns to the one that holds the body.
    PhysicsWorld* world = _world ? _world : PhysicsWorld::Current();
    if (!world) return;
    _world = world;
    world->impl().Enable(*this);
}

void Collider::OnDisable() {
    if (_world && _body) _world->impl().Disable(*_body);
}

// OnDisable has run by now (the object still exists), so exits are out.
void Collider::OnDestroy() { ReleaseBody(); }

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_world && _body) _world->impl().SetTrigger(*_body, trigger);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

// Sizes take effect at once; transforms wait for the fixed step.
void Collider::MarkShapeChanged() {
    if (!_body) return;
    _body->shapeDirty = true;
    // Out of the world, only the dirty flag is left set.
    if (_world && _body->activeIndex >= 0) _world->impl().Sync(*_body, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled Rigidbody does not end the climb; the search goes on through the parents.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    ShapeFrame frame;
    glm::vec3 scale;
    ComputeFrame(frame, scale);
    // Primitives are solved from the current transform, so they need no body; other kinds without
    // a built shape return the point unchanged.
    if (IsPrimitive(frame.kind)) return ClosestPointOnPrimitive(frame, point);
    if (_body && _body->shape) return PhysicsWorldImpl::ClosestPointOnBody(*_body, point);
    return point;
}

void Collider::ComputeFrame(ShapeFrame& frame, glm::vec3& scale) const {
    const Transform& t = transform();
    const glm::vec3 signedScale = t.lossyScale();
    scale = glm::abs(signedScale);
    const glm::quat rotation = t.rotation();
    glm::vec3 offset = _center;
    frame.kind = _kind;
    frame.rotation = rotation;
    switch (_kind) {
        case ColliderKind::Box:
            frame.halfExtents = glm::abs(static_cast<const BoxCollider*>(this)->_size * scale) * 0.5f;
            break;
        case ColliderKind::Sphere:
            frame.radius = std::abs(static_cast<const SphereCollider*>(this)->_radius) *
                           std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderKind::Capsule: {
            const auto& capsule = *static_cast<const CapsuleCollider*>(this);
            const int axis = std::clamp(capsule._direction, 0, 2);
            frame.axis = axis;
            frame.radius = std::abs(capsule._radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // Height includes both caps and never drops below the diameter: radius 0.5 and height
            // 2 give a half segment of 0.5, height 0.6 gives 0, a sphere.
            const float half = std::max(std::abs(capsule._height) * scale[axis] * 0.5f, frame.radius);
            frame.halfSegment = half - frame.radius;
            break;
        }
        case ColliderKind::Character: {
            const auto& character = *static_cast<const CharacterController*>(this);
            frame.rotation = glm::quat(1, 0, 0, 0);  // always upright
            frame.axis = 1;
            frame.radius = std::abs(character._radius) * std::max(scale.x, scale.z);
            const float half = std::max(std::abs(character._height) * scale.y * 0.5f, frame.radius);
            frame.halfSegment = half - frame.radius;
            break;
        }
        case ColliderKind::HeightField: {
            // Bullet centres a height field on its bounds; ours starts at the origin.
            const auto& field = *static_cast<const HeightFieldCollider*>(this);
            float lo = 0, hi = 0;
            if (!field._heights.empty()) {
                const auto [a, b] = std::minmax_element(field._heights.begin(), field._heights.end());
                lo = *a;
                hi = *b;
            }
            // With heights from 0.2 to 0.6 and a y size of 10, the centre is raised by 4.
            offset += glm::vec3(field._size.x * 0.5f, field._size.y * (lo + hi) * 0.5f, field._size.z * 0.5f);
            break;
        }
        case ColliderKind::Mesh: break;
    }
    // The signed scale puts the offset on the mirrored side when an axis is negative. The object's
    // own rotation turns it, even for a character whose capsule stays upright.
    frame.position = t.position() + rotation * (offset * signedScale);
}

}  // namespace engine
