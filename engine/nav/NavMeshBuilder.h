#pragma once
// Bakes navigation mesh data with Recast from world-space triangles, each
// tagged with a navigation area, and area volumes that re-mark the walkable
// ground inside them. The result is one Detour tile, ready for a dtNavMesh.
//
// A triangle's face points along cross(b - a, c - a): clockwise seen from
// the front, as this engine's meshes are wound. Up-facing triangles no
// steeper than the agent's slope are walkable; everything else only blocks.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.0f;        // 0: a third of the agent radius
    float cellHeight = 0.0f;      // 0: half the cell size
    float minRegionArea = 2.0f;   // square metres; smaller islands are dropped
};

struct NavBuildGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one area (NavAreaTable index) per triangle

    size_t triangleCount() const { return areas.size(); }
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
    // Wound so that the face points away from `inside` (surfaces of solids).
    void AddOutwardTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside,
                            int area);
    // The unit cube (-0.5..0.5) carried into the world by `unitToWorld`.
    void AddBox(const glm::mat4& unitToWorld, int area);
    // The unit square (-0.5..0.5 in X and Z) facing the matrix's +Y.
    void AddQuad(const glm::mat4& unitToWorld, int area);
};

// Walkable ground whose top lies inside the footprint (convex, in X and Z)
// between minY and maxY takes the volume's area. Volumes apply in order.
struct NavAreaVolume {
    std::vector<glm::vec2> footprint;
    float minY = 0;
    float maxY = 0;
    int area = 0;

    // The unit cube carried into the world by `unitToWorld`.
    static NavAreaVolume FromBox(const glm::mat4& unitToWorld, int area);
};

struct NavBakeResult {
    std::vector<unsigned char> data;  // Detour tile data; empty when nothing was baked
    int polygonCount = 0;
    std::string error;                // why nothing was baked
};

NavBakeResult BuildNavMeshData(const NavBuildSettings& settings, const NavBuildGeometry& geometry,
                               const std::vector<NavAreaVolume>& volumes);

}  // namespace engine
