#pragma once
// Random points and ranges from the engine's random source.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class VectorUtils {
public:
    // A float in [range.x, range.y].
    static float RandomXY(const glm::vec2& range);
    // (r1, r2, 0) and (r1, 0, r2), each r in [min, max].
    static glm::vec3 RandomXY(float min, float max);
    static glm::vec3 RandomXZ(float min, float max);
    // The same with a range per axis.
    static glm::vec3 RandomXY(float minX, float maxX, float minY, float maxY);
    static glm::vec3 RandomXZ(float minX, float maxX, float minZ, float maxZ);
    // Each axis in [-a, a] for its own a.
    static glm::vec3 RandomXYZ(float x, float y, float z);
    // Uniform in the disc or ball of the radius.
    static glm::vec2 RandomInsideCircle(float radius);
    static glm::vec3 RandomInsideSphere(float radius);
};
