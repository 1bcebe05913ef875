#pragma once
// Private to engine/physics: world placement of a collider's shape and the
// closest-point geometry of the primitive shapes, exact and allocation-free.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

struct ShapeFrame {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0;             // sphere, capsule, character
    float halfSegment = 0;        // capsule: half the distance between its cap centres
    int axis = 1;                 // capsule: 0 X, 1 Y, 2 Z in the shape's frame
};

inline bool IsPrimitive(ColliderKind kind) {
    return kind != ColliderKind::Mesh && kind != ColliderKind::HeightField;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
// The point of a box, sphere or capsule nearest to p; p itself when inside.
glm::vec3 ClosestPointOnPrimitive(const ShapeFrame& frame, const glm::vec3& p);
// The two cap centres of a capsule frame.
void CapsuleSegment(const ShapeFrame& frame, glm::vec3& a, glm::vec3& b);

}  // namespace engine
