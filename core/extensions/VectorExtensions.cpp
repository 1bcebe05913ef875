/*
 * Replaces flagged vector components and scales vectors; the two-argument IgnoreAxis passes a zero
 * source to the three-argument one.
 */
#include "core/extensions/VectorExtensions.h"

#include <glm/geometric.hpp>

using engine::Axis;
using engine::HasAxis;

glm::vec3 VectorExtensions::IgnoreAxis(const glm::vec3& v, Axis flags) { return IgnoreAxis(v, flags, glm::vec3(0)); }

glm::vec3 VectorExtensions::IgnoreAxis(const glm::vec3& v, Axis flags, const glm::vec3& source) {
    return {HasAxis(flags, Axis::X) ? source.x : v.x, HasAxis(flags, Axis::Y) ? source.y : v.y,
            HasAxis(flags, Axis::Z) ? source.z : v.z};
}

// The length is multiplied, not set: (3, 4) with value 2 gives (6, 8), of length 10.
glm::vec2 VectorExtensions::Magnify(const glm::vec2& v, float value) {
    return glm::length(v) < 1e-5f ? glm::vec2(0) : v * value;
}

glm::vec3 VectorExtensions::Magnify(const glm::vec3& v, float value) {
    return glm::length(v) < 1e-5f ? glm::vec3(0) : v * value;
}
