#pragma once
// Component-wise helpers over the engine's 2D and 3D vectors.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Axis.h"

class VectorExtensions {
public:
    // The flagged components set to 0.
    static glm::vec3 IgnoreAxis(const glm::vec3& v, engine::Axis flags);
    // The flagged components taken from `source`.
    static glm::vec3 IgnoreAxis(const glm::vec3& v, engine::Axis flags, const glm::vec3& source);

    static glm::vec3 WithX(const glm::vec3& v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithY(const glm::vec3& v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithZ(const glm::vec3& v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 WithX(const glm::vec2& v, float x) { return {x, v.y}; }
    static glm::vec2 WithY(const glm::vec2& v, float y) { return {v.x, y}; }
    // (x, y) -> (x, y, z).
    static glm::vec3 WithZ(const glm::vec2& v, float z) { return {v.x, v.y, z}; }
    // A point on the ground plane: (x, y) -> (x, height, y).
    static glm::vec3 XyToXz(const glm::vec2& v, float height) { return {v.x, height, v.y}; }

    // Scaled by `value`; a vector shorter than 1e-5 gives zero.
    static glm::vec2 Magnify(const glm::vec2& v, float value);
    static glm::vec3 Magnify(const glm::vec3& v, float value);
};
