/*
 * Stateless angle and rotation arithmetic, with near-zero input settled before any division or
 * normalising.
 */
#include "player/movement/MovementMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace MovementMath {

namespace {
template <class V> float AngleOf(const V& from, const V& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}
}  // namespace

float Angle(const glm::vec3& from, const glm::vec3& to) { return AngleOf(from, to); }
float Angle(const glm::vec2& from, const glm::vec2& to) { return AngleOf(from, to); }

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    // From (0,0,1) to (1,0,0) about (0,1,0) the cross product is (0,1,0), so the result is +90.
    // Opposite vectors have a zero cross product and give +180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::quat LookRotation(const glm::vec3& forward) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 dir = glm::normalize(forward);
    glm::vec3 up(0, 1, 0);
    // Straight up or down is parallel to the usual up and would leave no sideways axis.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(dir, up);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // q and -q are the same rotation, so the absolute value measures the shorter way round.
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(dot));
    if (angle <= 1e-4f) return to;
    // At 90 degrees apart and a cap of 30, t is 1/3.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

glm::vec3 Flatten(const glm::vec3& v) { return SafeNormalize({v.x, 0.0f, v.z}); }

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

float Round3(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0); }

}  // namespace MovementMath
