/*
 * Draws random floats and points from the engine's Random, building each point from one draw per
 * axis or from a scaled unit shape.
 */
#include "core/extensions/VectorUtils.h"

#include "engine/platform/Random.h"

using engine::Random;

// Here x and y of the argument are the lower and upper bounds, not coordinates.
float VectorUtils::RandomXY(const glm::vec2& range) { return Random::Range(range.x, range.y); }

glm::vec3 VectorUtils::RandomXY(float min, float max) {
    // The first draw goes to x; swapping the draws would change the points a given random sequence
    // yields.
    const float x = Random::Range(min, max);
    return {x, Random::Range(min, max), 0};
}

glm::vec3 VectorUtils::RandomXZ(float min, float max) {
    const float x = Random::Range(min, max);
    return {x, 0, Random::Range(min, max)};
}

glm::vec3 VectorUtils::RandomXY(float minX, float maxX, float minY, float maxY) {
    const float x = Random::Range(minX, maxX);
    return {x, Random::Range(minY, maxY), 0};
}

glm::vec3 VectorUtils::RandomXZ(float minX, float maxX, float minZ, float maxZ) {
    const float x = Random::Range(minX, maxX);
    return {x, 0, Random::Range(minZ, maxZ)};
}

glm::vec3 VectorUtils::RandomXYZ(float x, float y, float z) {
    // The arguments are half extents: (2, 0, 1) asks for [-2, 2], [0, 0] and [-1, 1].
    const float rx = Random::Range(-x, x);
    const float ry = Random::Range(-y, y);
    return {rx, ry, Random::Range(-z, z)};
}

// Scaling a unit sample by the radius keeps its distribution even.
glm::vec2 VectorUtils::RandomInsideCircle(float radius) { return Random::InsideUnitCircle() * radius; }
glm::vec3 VectorUtils::RandomInsideSphere(float radius) { return Random::InsideUnitSphere() * radius; }
