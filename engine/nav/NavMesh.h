#pragma once
// Navigation queries over the current engine's NavMeshWorld, for game code.
// Queries bake a surface still waiting for its Start; without a mesh they
// find nothing.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = NavAreaTable::AllAreas;

    // The nearest mesh point within maxDistance of `point` on an area in
    // `areaMask`; false (and hit.hit false) when there is none.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // The corners of the shortest path between two points standing on the
    // mesh (within about a metre); a partial path ends nearest the target.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
    // The area's index, or -1 for a name no area has.
    static int GetAreaFromName(std::string_view name);
    static float GetAreaCost(int area);
    static void SetAreaCost(int area, float cost);
};

}  // namespace engine
