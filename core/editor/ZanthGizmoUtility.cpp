#include "core/editor/ZanthGizmoUtility.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/triggers/ZanthPhysicsUtility.h"
#include "engine/core/Transform.h"

void ZanthGizmoUtility::DrawVisionCone(const engine::Transform& transform, float radius, float detectionAngle,
                                       float angleInterval, const DrawLine& drawLine) {
    if (!(angleInterval > 0) || !drawLine) return;
    const glm::vec3 origin = transform.position();
    const glm::vec3 forward = transform.forward();
    constexpr engine::Color green{0, 1, 0, 1};
    constexpr engine::Color red{1, 0, 0, 1};
    // Counted, at most one ray per hundredth of a degree, so a tiny interval
    // cannot stall on float steps that no longer add up.
    const float interval = std::max(angleInterval, 0.01f);
    const int steps = static_cast<int>(360.0f / interval + 1e-4f);
    for (int i = 0; i <= steps; ++i) {
        const float angle = -180.0f + static_cast<float>(i) * interval;
        const glm::vec3 direction = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * forward;
        const bool inside = ZanthPhysicsUtility::TestHalfAngle(forward, direction, detectionAngle / 2);
        drawLine(origin, origin + direction * radius, inside ? green : red);
    }
}
