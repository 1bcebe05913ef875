/*
 * Answers navigation queries for game code by forwarding each call to the NavMeshWorld that is
 * current at that moment. Without a world the two queries fail with their output cleared, area
 * lookups read a default-built NavAreaTable, and setting a cost does nothing.
 */
#include "engine/nav/NavMesh.h"

namespace engine {

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavMeshWorld* world = NavMeshWorld::Current();
    if (!world) {
        hit = NavMeshHit{};
        return false;
    }
    return world->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    NavMeshWorld* world = NavMeshWorld::Current();
    if (!world) {
        path.ClearCorners();
        return false;
    }
    return world->CalculatePath(from, to, areaMask, path);
}

int NavMesh::GetAreaFromName(std::string_view name) {
    NavMeshWorld* world = NavMeshWorld::Current();
    return world ? world->areas().NameToArea(name) : NavAreaTable().NameToArea(name);
}

float NavMesh::GetAreaCost(int area) {
    // The check comes before the cast to size_t, where a negative area would turn into a huge
    // index into costs.
    if (area < 0 || area >= NavAreaTable::kCount) return 0;
    NavMeshWorld* world = NavMeshWorld::Current();
    return world ? world->areas().costs[static_cast<size_t>(area)] : NavAreaTable().costs[static_cast<size_t>(area)];
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (NavMeshWorld* world = NavMeshWorld::Current()) world->SetAreaCost(area, cost);
}

}  // namespace engine
