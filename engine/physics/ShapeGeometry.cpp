/*
 * Finds the point of a segment, a triangle or a placed primitive shape that lies nearest to a
 * query point. ClosestPointOnPrimitive picks the way by kind: a box clamps the point in its own
 * frame, while a capsule or character first reduces to the nearest point of its axis and then
 * counts as a sphere there. The functions share no state, so each result depends on the arguments
 * alone.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment shorter than about 1e-6 counts as the point a, which keeps the division below away
    // from zero.
    if (len2 <= 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Region tests over the triangle's Voronoi regions (vertices, edges, face).
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is c's unscaled barycentric weight, so at or below zero p lies beyond edge ab. With a at
    // x = 0, b at x = 4 and p over x = 1, d1 = 4 and d3 = -12, giving 4 / 16 = 0.25 of the way.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (denom <= 1e-20f) return a;  // degenerate triangle
    const float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

void CapsuleSegment(const ShapeFrame& frame, glm::vec3& a, glm::vec3& b) {
    glm::vec3 axis(0.0f);
    axis[frame.axis] = frame.halfSegment;
    const glm::vec3 offset = frame.rotation * axis;
    a = frame.position - offset;
    b = frame.position + offset;
}

namespace {
glm::vec3 TowardsSphere(const glm::vec3& centre, float radius, const glm::vec3& p) {
    const glm::vec3 d = p - centre;
    const float len2 = glm::dot(d, d);
    // This also catches p at the centre, where there is no direction to scale.
    if (len2 <= radius * radius) return p;
    return centre + d * (radius / std::sqrt(len2));
}
}  // namespace

glm::vec3 ClosestPointOnPrimitive(const ShapeFrame& frame, const glm::vec3& p) {
    switch (frame.kind) {
        case ColliderKind::Box: {
            const glm::vec3 local = glm::inverse(frame.rotation) * (p - frame.position);
            const glm::vec3 clamped = glm::clamp(local, -frame.halfExtents, frame.halfExtents);
            // Returning p itself spares an inside point the rounding of the trip through the
            // rotation and back.
            if (clamped == local) return p;
            return frame.position + frame.rotation * clamped;
        }
        case ColliderKind::Sphere: return TowardsSphere(frame.position, frame.radius, p);
        case ColliderKind::Capsule:
        case ColliderKind::Character: {
            glm::vec3 a, b;
            CapsuleSegment(frame, a, b);
            return TowardsSphere(ClosestPointOnSegment(p, a, b), frame.radius, p);
        }
        default: return p;
    }
}

}  // namespace engine
