/*
 * Lays out and samples the swing paths of punches and shakes. BuildShake fills the shake's
 * waypoints once, and PathOffset then reads them at each step; a punch needs no stored points
 * because PathOffset computes them from its end value and elasticity. Both take the swing count as
 * at least 2, and both must derive it alike or the points and segments no longer match.
 */
#include "engine/tween/TweenPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/platform/Random.h"

namespace engine::tween_detail {

namespace {

// A random unit vector using only the axes where `strength` is not zero.
glm::vec3 RandomDirection(const glm::vec3& strength) {
    const bool use[3] = {strength.x != 0, strength.y != 0, strength.z != 0};
    // Draws outside the unit ball are rejected so directions do not crowd towards the cube's
    // corners; near-zero ones would divide badly.
    for (int attempt = 0; attempt < 32; ++attempt) {
        glm::vec3 v(0);
        for (int i = 0; i < 3; ++i)
            if (use[i]) v[i] = Random::Range(-1.0f, 1.0f);
        const float len2 = glm::dot(v, v);
        if (len2 > 1e-4f && len2 <= 1.0f) return v / std::sqrt(len2);
    }
    for (int i = 0; i < 3; ++i)
        if (use[i]) {
            glm::vec3 v(0);
            v[i] = 1;
            return v;
        }
    // Reached with no axis in use; BuildShake multiplies by the zero strength, so the shake stays
    // still.
    return glm::vec3(1, 0, 0);
}

}  // namespace

void BuildShake(TweenData& t) {
    const int n = std::max(2, t.values.count);
    const glm::vec3 strength(t.values.end);
    const float randomness = glm::radians(std::clamp(t.extras->randomness, 0.0f, 180.0f));
    t.extras->waypoints.assign(static_cast<size_t>(n), glm::vec3(0));
    glm::vec3 previous = RandomDirection(strength);
    for (int k = 0; k < n - 1; ++k) {
        glm::vec3 dir = previous;
        if (k > 0) {
            const glm::vec3 back = -previous;
            if (t.extras->randomnessMode == ShakeRandomnessMode::Harmonic && k % 2 == 1) {
                dir = back;
            } else {
                // A direction within `randomness` of straight back, in the shaken axes.
                const float angle = randomness * Random::Range(0.0f, 1.0f);
                const glm::vec3 r = RandomDirection(strength);
                // Only the part of r across `back` tilts the swing. With one axis in use nothing
                // is left, so the shake flips straight back.
                glm::vec3 side = r - glm::dot(r, back) * back;
                const float len = glm::length(side);
                dir = len > 1e-4f ? std::cos(angle) * back + std::sin(angle) * (side / len) : back;
            }
        }
        previous = dir;
        // With n = 4 the fading amplitudes are 1, 2/3 and 1/3; the last waypoint stays zero.
        const float amplitude = t.extras->fadeOut ? static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) : 1.0f;
        t.extras->waypoints[static_cast<size_t>(k)] = dir * strength * amplitude;
    }
}

glm::vec3 PathOffset(const TweenData& t, float progress) {
    const int n = std::max(2, t.values.count);
    const float s = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n);
    // At progress 1, s equals n; the cap keeps k on the last segment with u = 1, which ends
    // exactly on zero.
    const int k = std::min(static_cast<int>(s), n - 1);
    const float u = s - static_cast<float>(k);
    const auto point = [&](int i) -> glm::vec3 {
        if (i < 0 || i >= n - 1) return glm::vec3(0);
        if (t.motion == Motion::Shake)
            return static_cast<size_t>(i) < t.extras->waypoints.size() ? t.extras->waypoints[static_cast<size_t>(i)] : glm::vec3(0);
        // Punch: out along the punch, back against it by the elasticity, dying down.
        const float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        // With n = 4 and elasticity 0.5 the factors are 1, -1/3 and 1/3.
        const float side = i % 2 == 0 ? 1.0f : -std::clamp(t.values.elasticity, 0.0f, 1.0f);
        return glm::vec3(t.values.end) * (decay * side);
    };
    const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
    return glm::mix(point(k - 1), point(k), w);
}

}  // namespace engine::tween_detail
