/*
 * Stores new collider shapes and lists the fields of colliders, character controllers and rigid
 * bodies for reflection. A setter here keeps its argument as given, with no range check, and calls
 * MarkShapeChanged last, so whatever reacts to the mark finds the new value in place. The Reflect
 * functions hand out pointers to members, so a write through them reaches the field without
 * passing the setter or its mark.
 */
#include "engine/physics/Colliders.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The colliders below pull these two fields in through Base<Collider>, so a field added here
// reaches all of them.
void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("center", &Collider::_center).Field("isTrigger", &Collider::_isTrigger);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeChanged();
}
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Base<Collider>("Collider").Field("size", &BoxCollider::_size); }

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>("Collider").Field("radius", &SphereCollider::_radius);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = axis;
    MarkShapeChanged();
}
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>("Collider")
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

// Both arrays are taken by value and moved in, so a caller that passes temporaries pays for no
// copy. They are replaced together because the indices only make sense for their own vertices.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    MarkShapeChanged();
}
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>("Collider").Field("vertices", &MeshCollider::_vertices).Field("indices", &MeshCollider::_indices);
}

// Resolution and heights must agree, since a sample is found at z * resolution.x + x. A 3 by 2
// grid needs 6 heights, and its sample x = 1, z = 1 is at index 4.
void HeightFieldCollider::SetHeights(glm::ivec2 resolution, std::vector<float> heights) {
    _resolution = resolution;
    _heights = std::move(heights);
    MarkShapeChanged();
}
void HeightFieldCollider::SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeChanged();
}
void HeightFieldCollider::Reflect(TypeBuilder<HeightFieldCollider>& t) {
    t.Base<Collider>("Collider")
        .Field("size", &HeightFieldCollider::_size)
        .Field("resolution", &HeightFieldCollider::_resolution)
        .Field("heights", &HeightFieldCollider::_heights);
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}
void CharacterController::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}
void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Base<Collider>("Collider")
        .Field("radius", &CharacterController::_radius)
        .Field("height", &CharacterController::_height)
        .Field("slopeLimit", &CharacterController::_slopeLimit)
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("skinWidth", &CharacterController::_skinWidth)
        .Field("minMoveDistance", &CharacterController::_minMoveDistance);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) { t.Field("isKinematic", &Rigidbody::_isKinematic); }

}  // namespace engine
