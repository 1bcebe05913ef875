#pragma once
// The crowd that walks every navigation agent: plans paths, steers along
// them around neighbours and walls, and keeps agents on the mesh. Built on
// Detour's corridor, local boundary and avoidance sampling with its own frame
// update, which spends per-agent work only where it changes the result:
// path corners are kept across frames and found again only when the agent
// nears its next corner, enters another polygon or every few frames;
// neighbours come from a grid built once per frame.
// Internal to the navigation module; NavMeshWorld is its only user.
#include <cstdint>
#include <memory>
#include <vector>

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum NavCrowdUpdate : unsigned {
    kNavAnticipateTurns = 1u << 0,
    kNavObstacleAvoidance = 1u << 1,
    kNavSeparation = 1u << 2,
    kNavOptimizeVisibility = 1u << 3,
    kNavOptimizeTopology = 1u << 4,
};

struct NavCrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 2.5f;
    float pathOptimizationRange = 15.0f;
    float separationWeight = 0.0f;
    unsigned updateFlags = 0;  // NavCrowdUpdate bits
    int filter = 0;
};

enum class NavTargetState { None, Requesting, Valid, Failed };

struct NavCrowdAgent {
    static constexpr int kMaxCorners = 4;
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxWalls = 4;

    bool active = false;
    NavCrowdAgentParams params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;

    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};         // actual, after acceleration limits
    glm::vec3 desiredVelocity{0.0f};  // toward the path, before avoidance
    glm::vec3 newVelocity{0.0f};      // after avoidance, before acceleration limits
    float desiredSpeed = 0.0f;

    NavTargetState targetState = NavTargetState::None;
    dtPolyRef targetRef = 0;
    glm::vec3 targetPosition{0.0f};
    bool partial = false;

    int cornerCount = 0;
    float cornerVerts[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    bool cornersValid = false;
    dtPolyRef cornersFirstPoly = 0;  // the corridor's first polygon when they were found
    float topologyTimer = 0.0f;
    bool againstWall = false;       // the mesh's edge held it back at the last step
    bool avoidancePlanned = false;  // newVelocity holds a sampled plan to keep

    int neighbours[kMaxNeighbours] = {};
    float neighbourDistances[kMaxNeighbours] = {};
    int neighbourCount = 0;
    // Walls within reach this frame, from the boundary.
    const float* walls[kMaxWalls] = {};
    int wallCount = 0;

    bool ReachesEnd() const {
        return cornerCount > 0 && (cornerFlags[cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
    }
};

class NavCrowd {
public:
    static constexpr int kMaxFilters = 16;
    static constexpr int kMaxPath = 256;

    NavCrowd() = default;
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // False when Detour can't allocate the agents' corridors or the sampler.
    bool Init(int maxAgents, float maxRadius, dtNavMeshQuery* query);

    int capacity() const { return _capacity; }
    // The agent's slot, or -1 when the crowd is full.
    int AddAgent(const glm::vec3& position, dtPolyRef poly, const NavCrowdAgentParams& params);
    void RemoveAgent(int index);
    const NavCrowdAgent& agent(int index) const { return _agents[static_cast<size_t>(index)]; }
    NavCrowdAgent& editableAgent(int index) { return _agents[static_cast<size_t>(index)]; }
    void UpdateParams(int index, const NavCrowdAgentParams& params);

    // The path is planned at the next Update.
    bool RequestMoveTarget(int index, dtPolyRef ref, const glm::vec3& position);
    void ResetMoveTarget(int index);

    dtQueryFilter& editableFilter(int slot) { return _filters[slot]; }
    const dtQueryFilter& filter(int slot) const { return _filters[slot]; }
    const dtObstacleAvoidanceParams& avoidanceParams() const { return _avoidanceParams; }
    void SetAvoidanceParams(const dtObstacleAvoidanceParams& params) { _avoidanceParams = params; }
    // Each agent samples its avoidance every this many frames.
    void SetAvoidanceInterval(int frames) { _avoidanceInterval = frames; }

    void Update(float dt);

private:
    // Corners are found again at least this often, spread over the frames.
    static constexpr int kCornerRefreshFrames = 12;

    void Plan(NavCrowdAgent& a);
    void BuildGrid();
    void FindNeighbours(int index);
    void RefreshCorners(NavCrowdAgent& a, int index);
    void Steer(NavCrowdAgent& a);
    void Separate(NavCrowdAgent& a);
    void Avoid(NavCrowdAgent& a, int index);
    void ResolveCollisions();
    void GatherWalls();
    void KeepInsideWalls();
    // Moves the corridor to the agent's new position, held to the mesh.
    void MoveOnMesh(NavCrowdAgent& a);

    dtNavMeshQuery* _query = nullptr;
    int _capacity = 0;
    float _maxRadius = 0.5f;
    std::unique_ptr<NavCrowdAgent[]> _agents;
    std::vector<int> _live;  // active agents' slots, this frame
    dtQueryFilter _filters[kMaxFilters];
    dtObstacleAvoidanceParams _avoidanceParams{};
    int _avoidanceInterval = 1;
    struct AvoidanceDeleter {
        void operator()(dtObstacleAvoidanceQuery* q) const;
    };
    std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> _avoidance;
    std::uint64_t _frame = 0;

    // A uniform grid of the live agents: cell -> range of _cellAgents.
    float _cellSize = 1.0f;
    float _gridMinX = 0.0f, _gridMinZ = 0.0f;
    int _gridW = 0, _gridH = 0;
    std::vector<int> _cellStart;
    std::vector<int> _cellAgents;
    std::vector<glm::vec4> _cellPoints;  // position and height, in cell order
    std::vector<int> _cellFill;
    std::vector<glm::vec3> _displacement;
    std::vector<int> _walled;  // live agents with walls within reach, this frame
};

}  // namespace engine
