/*
 * Fills the one shared collider buffer and supplies the angle and distance tests used by the
 * header's walks and by Closest. A returned span is a view of that buffer, not a copy.
 */
#include "core/triggers/ZanthPhysicsUtility.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/Physics.h"

namespace {
// Shared by every query, made once for the process.
std::array<engine::Collider*, ZanthPhysicsUtility::OverlapBufferSize> overlapBuffer{};
}  // namespace

std::span<engine::Collider* const> ZanthPhysicsUtility::QueryBuffer(const glm::vec3& center, float radius,
                                                                    std::uint32_t layerMask) {
    // Clears pointers left by an earlier, larger query; the span below covers just the entries
    // counted this time.
    overlapBuffer.fill(nullptr);
    const int count = engine::Physics::OverlapSphere(center, radius, overlapBuffer, layerMask);
    return std::span<engine::Collider* const>(overlapBuffer.data(), static_cast<size_t>(count));
}

std::span<engine::Collider* const> ZanthPhysicsUtility::OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                                                              std::uint32_t layerMask) {
    return QueryBuffer(center, radius, layerMask);
}

bool ZanthPhysicsUtility::TestHalfAngle(const glm::vec3& first, const glm::vec3& second, float halfAngle) {
    // One root gives the product of both lengths: (3,0,0) and (0,4,0) give sqrt(9 * 16) = 12.
    const float lengths = std::sqrt(glm::dot(first, first) * glm::dot(second, second));
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can push the ratio just past 1, where acos returns NaN and the comparison below
        // would reject parallel vectors.
        const float cosine = glm::clamp(glm::dot(first, second) / lengths, -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
    }
    return angle <= halfAngle;
}

bool ZanthPhysicsUtility::CompareSqrDistance(const glm::vec3& first, const glm::vec3& second, float& minSqrDistance) {
    const glm::vec3 offset = first - second;
    const float sqrDistance = glm::dot(offset, offset);
    if (sqrDistance >= minSqrDistance) return false;
    minSqrDistance = sqrDistance;
    return true;
}
