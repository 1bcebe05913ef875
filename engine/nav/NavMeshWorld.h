#pragma once
// The engine's navigation: one Detour navigation mesh, its query and one
// crowd that moves every NavMeshAgent. Get it with engine.Module<NavMeshWorld>();
// game code mostly goes through the NavMesh facade and the components.
//
// The mesh is baked by a NavMeshSurface at its Start, or earlier the first
// time something needs it (an agent's SetDestination, a query). The crowd
// advances once a frame after Update and the routines, before tweens and
// LateUpdate, with the frame's scaled time, and then moves the agents'
// transforms: a destination set in Update is planned in the same frame,
// and LateUpdate (cameras) sees where the agents went.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/Engine.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavCrowdSettings.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;
class Object;

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // the area bit of the polygon hit
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

class NavMeshWorld final : public EngineModule {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    // The current engine's navigation (made on first use); null without an engine.
    static NavMeshWorld* Current();

    void AfterUpdate(float dt, float unscaledDt) override;
    // Before tweens (0), so a tween on an agent's transform has the last word.
    int Priority() const override { return -10; }

    // ---- areas ------------------------------------------------------------
    // From content/navigation.json when the content folder holds one.
    const NavAreaTable& areas();
    void ApplyAreas(NavAreaTable table);
    // Refused with a warning below 1 or for an area outside 0..15.
    void SetAreaCost(int area, float cost);

    // ---- steering -----------------------------------------------------------
    const NavCrowdSettings& crowdSettings() const;
    // Reaches walking agents at once.
    void SetCrowdSettings(const NavCrowdSettings& settings);

    // ---- the mesh ---------------------------------------------------------
    bool hasNavMesh() const;
    // The current mesh was read from its surface's kept bake rather than baked.
    bool meshFromCache() const;
    int polygonCount() const;
    // Replaces the mesh; agents are placed again where they stand and keep
    // their destinations. On failure (logged, naming `context`) the old mesh stays.
    bool Bake(const NavBuildSettings& settings, const NavBuildGeometry& geometry,
              const std::vector<NavAreaVolume>& volumes, const Object* context = nullptr);
    // Drops the mesh: agents leave it and lose their paths.
    void Clear();
    // Bakes a surface still waiting for its Start.
    void EnsureBaked();

    // ---- queries ------------------------------------------------------------
    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);

    size_t agentCount() const;
    size_t crowdCapacity() const;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    struct Impl;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    bool IsLastSurface(const NavMeshSurface& surface) const;
    bool BakeSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    void ResetPath(NavMeshAgent& agent);
    void AgentChanged(NavMeshAgent& agent);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
