#pragma once
// Editor-style drawing of a vision cone: rays fanned about the world up
// axis, green inside the detection angle and red outside, handed to
// whatever draws lines (debug views, tests).
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {
class Transform;
}

class ZanthGizmoUtility {
public:
    using DrawLine = std::function<void(const glm::vec3& from, const glm::vec3& to, const engine::Color& color)>;

    // One ray every angleInterval degrees from -180 to 180; a non-positive
    // interval draws nothing.
    static void DrawVisionCone(const engine::Transform& transform, float radius, float detectionAngle,
                               float angleInterval, const DrawLine& drawLine);
};
