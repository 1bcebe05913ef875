/*
 * Owns the Detour mesh, the query on it and the crowd that moves the agents, and keeps registered
 * components in step with them. Surfaces register and the last one is baked on first need, either
 * from a stored bake or afresh; a new mesh always brings a new crowd. Each frame AfterUpdate takes
 * in transforms that code has moved, steps the crowd and writes the results back to the agents.
 * Agents refer to the crowd by _crowdIndex, where -1 means not placed, so whatever frees the crowd
 * must reset those indices.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Buffer size for CalculatePath. A route over more polygons is cut off there and reported as
// partial.
constexpr int kMaxPathPolys = 256;
constexpr int kQueryNodes = 2048;
// One bit per area, so an area mask can be used directly as Detour polygon flags. With 16 areas
// this is 0xFFFF, and a mask of -1 becomes exactly that.
constexpr unsigned kAllFlags = (1u << NavAreaTable::kCount) - 1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

unsigned FlagsOf(int areaMask) { return static_cast<unsigned>(areaMask) & kAllFlags; }

std::string Describe(const glm::vec3& p) { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }

std::string AgentName(const NavMeshAgent& agent) { return "NavMeshAgent on '" + agent.gameObject().name() + "'"; }

// How far from the mesh an agent may stand to be placed on it.
void PlacementExtents(const NavMeshAgent& agent, float out[3]) {
    out[0] = out[2] = std::max(1.0f, agent.radius() * 2.0f);
    out[1] = std::max(2.0f, agent.height());
}

// Turns by at most maxRadians along the shorter way. A quaternion and its negation are the same
// rotation, so a negative dot product means the other sign is nearer. For rotations 90 degrees
// apart and a limit of 9 degrees, the slerp factor is 0.1.
glm::quat RotateTowards(const glm::quat& from, glm::quat to, float maxRadians) {
    float d = glm::dot(from, to);
    if (d < 0) {
        to = -to;
        d = -d;
    }
    // Rounding can push the dot product of two unit quaternions slightly above 1, where acos would
    // return NaN.
    const float angle = 2.0f * std::acos(std::min(d, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    return glm::slerp(from, to, maxRadians / angle);
}

}  // namespace

// State shared by the module's methods. The query exists exactly when the mesh does, but the crowd
// can be missing even with a mesh if its Init failed, so code that moves agents tests crowd and
// plain queries test query.
struct NavMeshWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {}
    ~Impl() { FreeMesh(); }

    Engine& engine;
    NavAreaTable areas;
    bool areasLoaded = false;
    NavCrowdSettings crowdSettings;
    bool fromCache = false;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<NavCrowd> crowd;
    int polygons = 0;
    int capacity = 0;
    float maxRadius = 0;
    // Crowd filter slot -> the area flags it lets through; slot 0 is every area.
    std::vector<unsigned> filterFlags{kAllFlags};
    // Limits the warning about too many masks to one, since FilterSlot runs on every parameter
    // update.
    bool filterWarned = false;

    // Each agent's _slot is its index in this list, which lets RemoveAgent find it without a
    // search.
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshSurface*> surfaces;  // in enabling order; the last one owns the mesh
    NavMeshSurface* owner = nullptr;
    // Set while EnsureBaked runs a bake, so that a query made during the bake does not start
    // another.
    bool baking = false;

    const NavAreaTable& Areas() {
        if (areasLoaded) return areas;
        auto* content = dynamic_cast<AssetDatabase*>(engine.world().assets());
        if (!content) return areas;  // not set up yet: the built-in areas meanwhile
        // Set before the file is looked at, so a missing or broken file is tried only once. If
        // reading throws, the assignment below never happens and the built-in table stays whole.
        areasLoaded = true;
        constexpr std::string_view kFile = "navigation.json";
        std::error_code error;
        if (!std::filesystem::exists(content->Resolve(kFile), error)) return areas;
        try {
            areas = NavAreaTable::Read(content->ReadJson(kFile), kFile);
        } catch (const std::exception& e) {
            Log::Error(std::string("Navigation areas not loaded, using the built-in ones: ") + e.what());
        }
        return areas;
    }

    // Polygons pass the filter when they carry at least one of the given flags. Costs come from
    // the current area table, so filters that are kept have to be configured again when the table
    // changes.
    void Configure(dtQueryFilter& filter, unsigned flags) {
        const NavAreaTable& table = Areas();
        filter.setIncludeFlags(static_cast<unsigned short>(flags));
        filter.setExcludeFlags(0);
        for (int i = 0; i < NavAreaTable::kCount; ++i) filter.setAreaCost(i, table.costs[static_cast<size_t>(i)]);
    }
    dtQueryFilter MakeFilter(int areaMask) {
        dtQueryFilter filter;
        Configure(filter, FlagsOf(areaMask));
        return filter;
    }

    // Finds or creates the crowd filter for an area mask. Slots are never given up, so an index
    // stays valid across crowd rebuilds. Bits beyond the known areas are dropped first, so masks
    // that differ only there share a slot.
    int FilterSlot(int areaMask) {
        const unsigned flags = FlagsOf(areaMask);
        for (size_t i = 0; i < filterFlags.size(); ++i)
            if (filterFlags[i] == flags) return static_cast<int>(i);
        if (filterFlags.size() >= static_cast<size_t>(NavCrowd::kMaxFilters)) {
            if (!filterWarned) Log::Warning("More than 16 different agent area masks; the others walk every area");
            filterWarned = true;
            return 0;
        }
        filterFlags.push_back(flags);
        const int slot = static_cast<int>(filterFlags.size() - 1);
        // Without a crowd the flags are only remembered, and RebuildCrowd configures the slot
        // later.
        if (crowd) Configure(crowd->editableFilter(slot), flags);
        return slot;
    }

    // The agent's current plan still serves a request for the same target:
    // not moved by code since the crowd placed it (a walking agent moved so is
    // planned again at the step anyway), nor since made to stop closer.
    static bool PlanStillHolds(const NavMeshAgent& a) {
        // An agent still walking keeps its plan. For an arrived one, 1e-8 is a squared distance,
        // so a shift up to 0.1 mm is ignored. If it stopped with 0.8 remaining and its stopping
        // distance drops from 1 to 0.5, the result is false and it walks on.
        if (!a._arrived) return true;
        const glm::vec3 d = a.transform().position() - a._placedPosition;
        return glm::dot(d, d) <= 1e-8f && a._remainingDistance <= std::max(a._stoppingDistance, 0.0f);
    }

    // Params turns this into a maximum speed, so a change to any of these three flags takes effect
    // only once UpdateParams is called with fresh Params.
    static bool Moving(const NavMeshAgent& a) { return a._hasDestination && !a._arrived && !a._isStopped; }

    // Translates the agent's fields into crowd parameters, clamping negative values that code or
    // scene files may hold. The result depends on the path state as well as the settings, so
    // callers set _hasDestination, _arrived and _finalApproach first.
    NavCrowdAgentParams Params(NavMeshAgent& a) {
        NavCrowdAgentParams p;
        p.radius = std::max(a._radius, 0.0f);
        p.height = std::max(a._height, 0.01f);
        p.maxAcceleration = std::max(a._acceleration, 0.0f);
        // Standing agents neither steer nor dodge, so their velocity stays exactly zero.
        const bool moving = Moving(a);
        p.maxSpeed = moving ? std::max(a._speed, 0.0f) : 0.0f;
        const NavCrowdSettings& s = crowdSettings;
        // Ranges scale with the radius but never fall below 1, so that very thin agents still
        // notice their neighbours.
        p.collisionQueryRange = std::max(p.radius * s.collisionQueryRadii, 1.0f);
        p.pathOptimizationRange = std::max(p.radius * s.pathOptimizationRadii, 1.0f);
        // Separation reaches as far as the collision range and would hold
        // agents off goals next to each other, so it ends with the walk.
        p.separationWeight = moving && !a._finalApproach ? s.separationWeight : 0.0f;
        p.updateFlags = 0;
        if (s.anticipateTurns) p.updateFlags |= kNavAnticipateTurns;
        if (s.optimizeVisibility) p.updateFlags |= kNavOptimizeVisibility;
        if (s.optimizeTopology) p.updateFlags |= kNavOptimizeTopology;
        if (p.separationWeight > 0) p.updateFlags |= kNavSeparation;
        // Avoidance keeps a radius off the mesh's edges, which would leave a
        // goal near an edge out of reach: the last stretch heads straight in.
        if (moving && !a._finalApproach && s.avoidance) p.updateFlags |= kNavObstacleAvoidance;
        p.filter = FilterSlot(a._areaMask.value);
        return p;
    }

    // Needs a crowd, because the filter lives in it. The call may also create the slot.
    const dtQueryFilter* AgentFilter(NavMeshAgent& a) {
        return &crowd->filter(FilterSlot(a._areaMask.value));
    }

    // Takes baked data as the mesh; false when Detour can't read it.
    bool Use(const NavBakeResult& result) {
        // With DT_TILE_FREE_DATA the mesh frees its tile data through Detour's allocator, so the
        // bytes are copied into a dtAlloc block instead of being shared with the vector in result.
        const int size = static_cast<int>(result.data.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, result.data.data(), result.data.size());
        dtNavMesh* newMesh = dtAllocNavMesh();
        dtNavMeshQuery* newQuery = dtAllocNavMeshQuery();
        if (!newMesh || !newQuery || dtStatusFailed(newMesh->init(data, size, DT_TILE_FREE_DATA)) ||
            dtStatusFailed(newQuery->init(newMesh, kQueryNodes))) {
            if (newMesh) dtFreeNavMesh(newMesh);
            else dtFree(data);
            if (newQuery) dtFreeNavMeshQuery(newQuery);
            return false;
        }
        // The old mesh goes only after both new objects are initialised, so a bake that can't be
        // read leaves the current mesh and its agents as they were.
        FreeMesh();
        mesh = newMesh;
        query = newQuery;
        polygons = result.polygonCount;
        RebuildCrowd();
        return true;
    }

    // A fresh bake as the mesh; false (logged, naming `context`) when there is none.
    bool Install(const NavBakeResult& result, const Object* context) {
        const std::string who = context ? "'" + context->name() + "'" : std::string("the level");
        // Empty data marks a failed bake, and result.error then carries the reason.
        if (result.data.empty()) {
            Log::Error("The navigation mesh of " + who + " was not baked: " + result.error, context);
            return false;
        }
        if (!Use(result)) {
            Log::Error("The navigation mesh of " + who + " could not be loaded into Detour", context);
            return false;
        }
        // BakeSurface sets this to true itself when it loads a stored bake through Use, without
        // passing through here.
        fromCache = false;
        return true;
    }

    // Where a surface of a scene file keeps its bake: beside the content, named
    // for the scene and the surface's object. Surfaces built in code bake every time.
    std::optional<NavMeshCache> CacheFor(const NavMeshSurface& surface) {
        auto* content = dynamic_cast<AssetDatabase*>(engine.world().assets());
        const Scene* scene = surface.gameObject().scene();
        // Scenes without a path have no stable name to file a bake under.
        if (!content || !scene || scene->path().empty()) return std::nullopt;
        // Characters outside letters, digits, dot and hyphen become underscores: scene
        // "levels/Town 1.json" with object "Nav Surface" gives
        // "navmesh/Town_1.Nav_Surface.navmesh". The cast in the loop matters because isalnum is
        // undefined for negative char values.
        std::string name = std::filesystem::path(scene->path()).stem().string() + "." + surface.gameObject().name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
        return NavMeshCache(content->Resolve("navmesh/" + name + ".navmesh"));
    }

    // Needs a crowd. It starts from the crowd's own parameters, so those without a setting here
    // keep their values.
    void ApplyAvoidance() {
        const NavCrowdSettings& s = crowdSettings;
        dtObstacleAvoidanceParams avoidance = crowd->avoidanceParams();
        avoidance.velBias = s.avoidanceVelocityBias;
        // Detour's sample buffers hold at most 32 directions and 4 rings.
        avoidance.adaptiveDivs = static_cast<unsigned char>(std::clamp(s.avoidanceDivs, 1, DT_MAX_PATTERN_DIVS));
        avoidance.adaptiveRings = static_cast<unsigned char>(std::clamp(s.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
        avoidance.adaptiveDepth = static_cast<unsigned char>(std::clamp(s.avoidanceDepth, 1, 8));
        crowd->SetAvoidanceParams(avoidance);
        crowd->SetAvoidanceInterval(std::max(s.avoidanceInterval, 1));
    }

    // Indices refer to slots of the crowd being freed, so they are cleared with it. Agents stay
    // registered and can be placed again.
    void FreeCrowd() {
        crowd.reset();
        capacity = 0;
        for (NavMeshAgent* a : agents) a->_crowdIndex = -1;
    }
    void FreeMesh() {
        // The crowd was initialised with the query and the query with the mesh, so they are freed
        // in that order.
        FreeCrowd();
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }

    // Resets the path state only. _destination and _requestedTarget keep old values, which is
    // harmless because SetDestination checks _hasDestination before comparing targets. The crowd
    // is not told, so a placed agent also needs ResetMoveTarget or Stop.
    static void ClearPath(NavMeshAgent& a) {
        a._hasDestination = false;
        a._arrived = false;
        a._pathPending = false;
        a._hasPath = false;
        a._pathStatus = NavMeshPathStatus::PathInvalid;
        a._remainingDistance = 0;
    }

    // Writes the position and records the transform's version after the write. AfterUpdate would
    // otherwise take the module's own write for a move made by code and place the agent again.
    void WriteTransform(NavMeshAgent& a, const glm::vec3& position) {
        Transform& t = a.transform();
        if (t.position() != position) t.SetPosition(position);
        a._placedPosition = position;
        a._placedVersion = t.version();
    }

    // Puts the agent on the mesh near `from`; false (logged) when the mesh is too far.
    bool Place(NavMeshAgent& a, const glm::vec3& from) {
        // Recorded even if placing fails below, so AfterUpdate tries again, and warns again, only
        // once the transform has changed.
        a._placedVersion = a.transform().version();
        if (!crowd) return false;
        float ext[3];
        PlacementExtents(a, ext);
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour reports success with a zero reference when no polygon lies in the search box, so
        // the reference is what has to be tested.
        query->findNearestPoly(&from.x, ext, AgentFilter(a), &ref, nearest);
        if (!ref) {
            Log::Warning(AgentName(a) + " is not close enough to the navigation mesh at " + Describe(from), &a);
            return false;
        }
        const int index = crowd->AddAgent(glm::vec3(nearest[0], nearest[1], nearest[2]), ref, Params(a));
        if (index < 0) {
            Log::Error(AgentName(a) + " could not join the crowd", &a);
            return false;
        }
        a._crowdIndex = index;
        // Snaps the object onto the mesh, so its transform and its crowd position start out equal.
        WriteTransform(a, glm::vec3(nearest[0], nearest[1], nearest[2]));
        return true;
    }

    // Does nothing for an agent that isn't placed, so callers need not check first.
    void Unplace(NavMeshAgent& a) {
        if (crowd && a._crowdIndex >= 0) crowd->RemoveAgent(a._crowdIndex);
        a._crowdIndex = -1;
    }

    // Asks the crowd for a path to the agent's (on-mesh) destination.
    bool RequestTarget(NavMeshAgent& a) {
        // A small box is enough because SetDestination has already put the destination on the
        // mesh. After a new bake, a goal whose ground is gone is refused here.
        const float ext[3] = {0.5f, 1.0f, 0.5f};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&a._destination.x, ext, AgentFilter(a), &ref, nearest);
        // Until this test passes, none of the agent's fields have changed, which SetDestination
        // relies on to restore the previous goal.
        if (!ref || !crowd->RequestMoveTarget(a._crowdIndex, ref, glm::vec3(nearest[0], nearest[1], nearest[2]))) return false;
        a._destination = glm::vec3(nearest[0], nearest[1], nearest[2]);
        a._hasDestination = true;
        a._arrived = false;
        a._finalApproach = false;
        a._pathPending = true;
        a._hasPath = false;
        a._pathStatus = NavMeshPathStatus::PathInvalid;
        // Infinity keeps an unplanned path from looking like an arrival to code that compares the
        // remaining distance.
        a._remainingDistance = kInfinity;
        // Comes after the flags above because Params reads them: this is where a standing agent's
        // maximum speed rises from 0 to _speed.
        crowd->UpdateParams(a._crowdIndex, Params(a));
        return true;
    }

    // A new crowd for the current mesh, sized for every agent; agents are
    // placed again where they stand and keep their goals and speed.
    void RebuildCrowd() {
        // Velocities have to be read before FreeCrowd resets the indices. Agents without a crowd
        // slot get zero.
        std::vector<glm::vec3> velocities(agents.size(), glm::vec3(0.0f));
        for (size_t i = 0; i < agents.size(); ++i)
            if (crowd && agents[i]->_crowdIndex >= 0) {
                velocities[i] = crowd->agent(agents[i]->_crowdIndex).velocity;
            }
        FreeCrowd();
        if (!mesh) {
            for (NavMeshAgent* a : agents) {
                ClearPath(*a);
                a->_velocity = glm::vec3(0.0f);
            }
            return;
        }
        // Capacity doubles from 32 until it is at least twice the number of agents, so that later
        // additions rarely force a rebuild. For 20 agents the loop needs 40 and ends at 64.
        int wanted = 32;
        while (wanted < static_cast<int>(agents.size()) * 2) wanted *= 2;
        // The crowd takes its largest radius at creation. AgentChanged and Fits compare against it
        // and cause a rebuild when an agent is wider.
        float radius = 0.5f;
        for (NavMeshAgent* a : agents) radius = std::max(radius, a->_radius);
        crowd = std::make_unique<NavCrowd>();
        if (!crowd->Init(wanted, radius, query)) {
            Log::Error("The navigation crowd could not be created");
            crowd.reset();
            return;
        }
        capacity = wanted;
        maxRadius = radius;
        ApplyAvoidance();
        // A new crowd knows nothing of the masks in use, so each remembered slot is configured
        // before an agent is placed with it.
        for (size_t i = 0; i < filterFlags.size(); ++i)
            Configure(crowd->editableFilter(static_cast<int>(i)), filterFlags[i]);

        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            // A new mesh may take a target elsewhere: the next request plans anew.
            a._requestedTarget = glm::vec3(std::numeric_limits<float>::quiet_NaN());
            // An agent with no mesh nearby loses its goal but stays registered, and is tried again
            // once its transform changes.
            if (!Place(a, a.transform().position())) {
                ClearPath(a);
                a._velocity = glm::vec3(0.0f);
                continue;
            }
            // An arrived agent stays arrived and is not sent to its goal again.
            if (a._hasDestination && !a._arrived) {
                crowd->editableAgent(a._crowdIndex).velocity = velocities[i];
                if (!RequestTarget(a)) ClearPath(a);
            }
        }
    }

    // Counts placed agents rather than registered ones, since those without mesh nearby take no
    // crowd slot. An agent just added is not placed yet and so doesn't count itself.
    bool Fits(const NavMeshAgent& a) const {
        int placed = 0;
        for (const NavMeshAgent* other : agents) placed += other->_crowdIndex >= 0 ? 1 : 0;
        return placed < capacity && a._radius <= maxRadius;
    }

    // Adds up the legs through the known corners, then a straight line to the target if the
    // corners stop short of it. From the origin via (3,0,0) and (3,0,4) that is 7, and a target at
    // (3,0,10) beyond them adds 6. Bends in that last stretch are not seen, so the result can be
    // too short.
    static float Remaining(const NavCrowdAgent& ag) {
        glm::vec3 p = ag.position;
        float distance = 0;
        for (int i = 0; i < ag.cornerCount; ++i) {
            const glm::vec3 c(ag.cornerVerts[i * 3], ag.cornerVerts[i * 3 + 1], ag.cornerVerts[i * 3 + 2]);
            distance += glm::distance(p, c);
            p = c;
        }
        if (!ag.ReachesEnd()) {
            const float* t = ag.corridor.getTarget();
            distance += glm::distance(p, glm::vec3(t[0], t[1], t[2]));
        }
        return distance;
    }

    // Halts a placed agent at once rather than letting it brake. _arrived is set before Params is
    // built, which brings the maximum speed to 0.
    void Stop(NavMeshAgent& a) {
        crowd->ResetMoveTarget(a._crowdIndex);
        NavCrowdAgent& ag = crowd->editableAgent(a._crowdIndex);
        ag.velocity = ag.newVelocity = ag.desiredVelocity = glm::vec3(0.0f);
        ag.desiredSpeed = 0;
        a._arrived = true;
        crowd->UpdateParams(a._crowdIndex, Params(a));
    }

    // Takes the crowd's step into the agent and its transform.
    void ReadBack(NavMeshAgent& a, float dt) {
        NavCrowdAgent& ag = crowd->editableAgent(a._crowdIndex);
        if (!ag.active) return;
        // A request stays pending over several steps while the crowd is still planning; any target
        // state not handled here means waiting.
        if (a._pathPending) {
            if (ag.targetState == NavTargetState::Valid) {
                a._pathPending = false;
                a._hasPath = true;
            } else if (ag.targetState == NavTargetState::Failed || ag.targetState == NavTargetState::None) {
                // No path: the agent stands where it is and never counts as arrived.
                ClearPath(a);
                // ClearPath leaves 0, which would read as having reached the goal.
                a._remainingDistance = kInfinity;
                Stop(a);
                // Stop marks the agent as arrived, so this has to come after it.
                a._arrived = false;
            }
        }
        glm::vec3 position = ag.position;
        if (a._hasPath && !a._arrived && ag.targetState == NavTargetState::Valid) {
            a._pathStatus = ag.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
            a._remainingDistance = Remaining(ag);
            const float stopping = std::max(a._stoppingDistance, 0.0f);
            // The last stretch begins 1 unit, or two radii if that is more, before the stopping
            // distance. With radius 1 and stopping distance 2 it starts below 4. Parameters are
            // sent only when the flag flips, and it can flip back if the path grows longer.
            const bool finalApproach = a._remainingDistance < stopping + std::max(1.0f, a._radius * 2.0f);
            if (finalApproach != a._finalApproach) {
                a._finalApproach = finalApproach;
                crowd->UpdateParams(a._crowdIndex, Params(a));
            }
            // A stopping distance of 0 could hardly be met exactly, so the arrival tolerance is
            // the least distance that counts.
            if (a._remainingDistance <= std::max(stopping, NavMeshAgent::kArrivalTolerance)) {
                if (a._remainingDistance > stopping) {
                    // Close enough to step onto the goal rather than creep toward it.
                    float target[3];
                    std::memcpy(target, ag.corridor.getTarget(), sizeof(target));
                    // Moves through the corridor rather than setting the position outright, so the
                    // agent stays on the mesh and the corridor still starts at its position.
                    ag.corridor.movePosition(target, query, &crowd->filter(ag.params.filter));
                    std::memcpy(&ag.position.x, ag.corridor.getPos(), sizeof(target));
                    position = ag.position;
                    a._remainingDistance = 0;
                }
                Stop(a);
            }
        }
        a._velocity = a._arrived ? glm::vec3(0.0f) : ag.velocity;

        Transform& t = a.transform();
        // Height is dropped so that agents stay upright on slopes. The threshold is a squared
        // speed, so below about 0.03 units per second the agent keeps its facing instead of
        // jittering.
        const glm::vec3 flat(a._velocity.x, 0.0f, a._velocity.z);
        if (a._updateRotation && glm::dot(flat, flat) > 0.001f && dt > 0) {
            const glm::quat look = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
            // _angularSpeed is in degrees per second: 120 with a dt of 0.05 allows 6 degrees in
            // this step.
            t.SetRotation(RotateTowards(t.rotation(), look, glm::radians(std::max(a._angularSpeed, 0.0f)) * dt));
        }
        // Follows the rotation so that the recorded version covers both writes.
        WriteTransform(a, position);
    }
};

// ---- module -------------------------------------------------------------------

NavMeshWorld::NavMeshWorld(Engine& engine) : _impl(std::make_unique<Impl>(engine)) {}

NavMeshWorld::~NavMeshWorld() {
    // Components that outlive the module must not reach back into it.
    for (NavMeshAgent* a : _impl->agents) {
        a->_world = nullptr;
        a->_crowdIndex = -1;
    }
    for (NavMeshSurface* s : _impl->surfaces) s->_world = nullptr;
}

NavMeshWorld* NavMeshWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<NavMeshWorld>() : nullptr;
}

const NavAreaTable& NavMeshWorld::areas() { return _impl->Areas(); }

// Marking the table as loaded keeps the content file from replacing it later. Existing crowd
// filters are updated in place; the mesh is not baked again, so its polygons keep the area indices
// they were baked with.
void NavMeshWorld::ApplyAreas(NavAreaTable table) {
    _impl->areas = std::move(table);
    _impl->areasLoaded = true;
    if (_impl->crowd)
        for (size_t i = 0; i < _impl->filterFlags.size(); ++i)
            _impl->Configure(_impl->crowd->editableFilter(static_cast<int>(i)), _impl->filterFlags[i]);
}

void NavMeshWorld::SetAreaCost(int area, float cost) {
    // Written as a negated comparison so that NaN is refused too. Detour's path search estimates
    // the rest of a route by plain distance, which costs below 1 would make an overestimate.
    if (area < 0 || area >= NavAreaTable::kCount || !(cost >= 1.0f)) {
        Log::Warning(fmt::format("NavMesh.SetAreaCost: area {} can't cost {} (areas are 0 to 15, costs at least 1)",
                                 area, cost));
        return;
    }
    // Going through areas() loads the content table first, so changing one cost early doesn't
    // discard the others.
    NavAreaTable table = areas();
    table.costs[static_cast<size_t>(area)] = cost;
    ApplyAreas(std::move(table));
}

const NavCrowdSettings& NavMeshWorld::crowdSettings() const { return _impl->crowdSettings; }

void NavMeshWorld::SetCrowdSettings(const NavCrowdSettings& settings) {
    Impl& m = *_impl;
    m.crowdSettings = settings;
    // Without a crowd the settings are just kept; RebuildCrowd applies them when one is made.
    if (!m.crowd) return;
    m.ApplyAvoidance();
    for (NavMeshAgent* a : m.agents) {
        if (a->_crowdIndex < 0) continue;
        m.crowd->UpdateParams(a->_crowdIndex, m.Params(*a));
    }
}

bool NavMeshWorld::hasNavMesh() const { return _impl->mesh != nullptr; }
int NavMeshWorld::polygonCount() const { return _impl->polygons; }
size_t NavMeshWorld::agentCount() const { return _impl->agents.size(); }
size_t NavMeshWorld::crowdCapacity() const { return static_cast<size_t>(_impl->capacity); }

// Bakes from geometry the caller supplies, with no surface and no stored bake involved.
bool NavMeshWorld::Bake(const NavBuildSettings& settings, const NavBuildGeometry& geometry,
                        const std::vector<NavAreaVolume>& volumes, const Object* context) {
    return _impl->Install(BuildNavMeshData(settings, geometry, volumes), context);
}

bool NavMeshWorld::meshFromCache() const { return _impl->mesh && _impl->fromCache; }

// Agents stay registered without a place, so the next mesh picks them up again through
// RebuildCrowd.
void NavMeshWorld::Clear() {
    _impl->FreeMesh();
    _impl->owner = nullptr;
    for (NavMeshAgent* a : _impl->agents) {
        Impl::ClearPath(*a);
        a->_velocity = glm::vec3(0.0f);
    }
}

void NavMeshWorld::EnsureBaked() {
    Impl& m = *_impl;
    if (m.baking || m.surfaces.empty()) return;
    NavMeshSurface* surface = m.surfaces.back();
    // BakeSurface sets this flag whether or not it succeeds, so a scene with nothing walkable
    // isn't baked again every frame.
    if (surface->_bakeAttempted) return;
    m.baking = true;
    BakeSurface(*surface);
    m.baking = false;
}

// The order matters: bake if needed, take in moved transforms, step the crowd, then read back.
// Reading back before moved agents are placed again would overwrite the positions that code has
// just set.
void NavMeshWorld::AfterUpdate(float dt, float) {
    EnsureBaked();
    Impl& m = *_impl;
    if (!m.crowd) return;
    // Transforms moved by code since the last step put their agents there.
    for (NavMeshAgent* a : m.agents) {
        Transform& t = a->transform();
        if (t.version() == a->_placedVersion) continue;
        const glm::vec3 p = t.position();
        if (a->_crowdIndex >= 0) {
            const glm::vec3 d = p - a->_placedPosition;
            // A new version with almost the same position, such as after a turn, keeps the crowd
            // slot and with it the current path and velocity.
            if (glm::dot(d, d) <= 1e-8f) {
                a->_placedVersion = t.version();
                continue;
            }
            m.Unplace(*a);
        }
        // If placing fails, the agent keeps its destination and requests it again once a later
        // move brings it near the mesh.
        if (m.Place(*a, p) && a->_hasDestination && !a->_arrived && !m.RequestTarget(*a)) Impl::ClearPath(*a);
    }
    // With a dt of 0 nothing advances, but the read back still runs, so newly placed agents report
    // a consistent state.
    if (dt > 0) m.crowd->Update(dt);
    for (NavMeshAgent* a : m.agents)
        if (a->_crowdIndex >= 0) m.ReadBack(*a, dt);
}

// ---- queries --------------------------------------------------------------------

bool NavMeshWorld::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    EnsureBaked();
    // Cleared first, so a failed call never leaves an earlier result in hit.
    hit = NavMeshHit{};
    Impl& m = *_impl;
    // The negated comparison refuses NaN as well as negative distances. An infinite distance
    // passes and is capped below for the search box.
    if (!m.query || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = m.MakeFilter(areaMask);
    const float reach = std::min(maxDistance, 1e6f);
    const float ext[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&point.x, ext, &filter, &ref, nearest);
    if (!ref) return false;
    const glm::vec3 position(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::distance(position, point);
    // The search uses a box, whose corners lie farther away than its sides: for a distance of 1 a
    // corner is about 1.73 away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    hit.position = position;
    hit.normal = glm::vec3(0, 1, 0);
    hit.distance = distance;
    // The hit is reported as a mask, so area 3 gives 8, which can be tested directly against an
    // areaMask.
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMeshWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    EnsureBaked();
    path.ClearCorners();
    Impl& m = *_impl;
    if (!m.query) return false;
    const dtQueryFilter filter = m.MakeFilter(areaMask);
    // Both ends must lie near the mesh, within 1 unit sideways and 2 up or down; otherwise there
    // is no path at all.
    const float ext[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    m.query->findNearestPoly(&from.x, ext, &filter, &startRef, start);
    m.query->findNearestPoly(&to.x, ext, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = m.query->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    // The route ends short of the goal, so its end moves to the nearest point on the last polygon
    // reached. A route of 300 polygons, for example, stops on the 256th.
    if (polys[count - 1] != endRef) m.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    float straight[kMaxPathPolys * 3];
    int corners = 0;
    m.query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &corners, kMaxPathPolys);
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// ---- components -----------------------------------------------------------------

void NavMeshWorld::AddSurface(NavMeshSurface& surface) {
    // Clearing _bakeAttempted makes a surface that is enabled again bake anew. Until that bake
    // succeeds, the existing mesh stays in use.
    surface._world = this;
    surface._bakeAttempted = false;
    _impl->surfaces.push_back(&surface);
}

bool NavMeshWorld::IsLastSurface(const NavMeshSurface& surface) const {
    return !_impl->surfaces.empty() && _impl->surfaces.back() == &surface;
}

bool NavMeshWorld::BakeSurface(NavMeshSurface& surface) {
    Impl& m = *_impl;
    // Set before any work, so neither a failure nor a later EnsureBaked leads to a second attempt.
    surface._bakeAttempted = true;
    NavBuildGeometry geometry;
    std::vector<NavAreaVolume> volumes;
    surface.CollectGeometry(geometry, volumes);
    const NavBuildSettings settings = surface.buildSettings();
    const std::optional<NavMeshCache> cache = m.CacheFor(surface);
    // The key is computed from all the bake inputs, so the geometry is collected even when a
    // stored bake ends up being used.
    const std::uint64_t key = cache ? NavMeshCache::KeyOf(settings, geometry, volumes) : 0;
    if (cache) {
        std::string problem;
        if (auto stored = cache->Load(key, problem)) {
            if (m.Use(*stored)) {
                m.fromCache = true;
                m.owner = &surface;
                return true;
            }
            problem = "Detour can't read it";
        }
        // An empty problem means there is nothing to report, so the fresh bake goes ahead without
        // a warning.
        if (!problem.empty())
            Log::Warning("The baked navigation mesh " + cache->file().string() + " is unusable (" + problem +
                             "); baking it again",
                         &surface.gameObject());
    }
    const NavBakeResult result = BuildNavMeshData(settings, geometry, volumes);
    // On failure the previous mesh and its owner are left in place.
    if (!m.Install(result, &surface.gameObject())) return false;
    m.owner = &surface;
    if (!cache) return true;
    // The bake stands even when it can't be kept: the next start bakes again.
    std::string error;
    if (!cache->Store(key, result, error))
        Log::Warning("The navigation mesh was baked but not kept: " + error, &surface.gameObject());
    return true;
}

void NavMeshWorld::RemoveSurface(NavMeshSurface& surface) {
    auto& list = _impl->surfaces;
    // std::remove keeps the order of the rest, so back() is still the surface enabled last.
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    surface._world = nullptr;
    // Removing a surface that doesn't own the mesh leaves the mesh and all agents alone.
    if (_impl->owner != &surface) return;
    Clear();
    // The surface enabled before it bakes again when next needed.
    if (!list.empty()) list.back()->_bakeAttempted = false;
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    Impl& m = *_impl;
    agent._world = this;
    agent._slot = m.agents.size();
    m.agents.push_back(&agent);
    Impl::ClearPath(agent);
    agent._velocity = glm::vec3(0.0f);
    // Without a crowd the agent only waits in the list; the next RebuildCrowd places it.
    if (!m.crowd) return;
    // A full crowd or a wider agent needs a new crowd, and rebuilding it places this agent along
    // with the others.
    if (m.Fits(agent)) m.Place(agent, agent.transform().position());
    else m.RebuildCrowd();
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    Impl& m = *_impl;
    m.Unplace(agent);
    // The last agent takes the freed place and its new index, so removal takes constant time but
    // changes the order of the list. The check keeps an agent with an outdated _slot from removing
    // another.
    if (agent._slot < m.agents.size() && m.agents[agent._slot] == &agent) {
        m.agents[agent._slot] = m.agents.back();
        m.agents[agent._slot]->_slot = agent._slot;
        m.agents.pop_back();
    }
    agent._world = nullptr;
    Impl::ClearPath(agent);
    agent._velocity = glm::vec3(0.0f);
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    Impl& m = *_impl;
    EnsureBaked();
    if (agent._crowdIndex < 0 || !m.crowd) {
        Log::Error(AgentName(agent) + ": SetDestination needs an agent placed on the navigation mesh", &agent);
        return false;
    }
    // Idle callers re-issue their target every frame: the same target keeps
    // the plan it has. An arrival stands, so the caller sees it once more.
    if (agent._hasDestination && agent._requestedTarget == target && m.PlanStillHolds(agent)) return true;
    // The distance is checked again below, because the search box reaches beyond this radius at
    // its corners.
    const float reach = NavMeshAgent::kDestinationSearchDistance;
    const float ext[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&target.x, ext, m.AgentFilter(agent), &ref, nearest);
    const glm::vec3 onMesh(nearest[0], nearest[1], nearest[2]);
    if (!ref || glm::distance(onMesh, target) > reach) {
        Log::Warning(AgentName(agent) + ": no navigation mesh within 5 m of the destination " + Describe(target) +
                         "; the destination was refused",
                     &agent);
        return false;
    }
    // RequestTarget reads the goal from _destination, so it is written first and put back on
    // refusal. An agent already walking then keeps its earlier goal.
    const glm::vec3 previous = agent._destination;
    const bool had = agent._hasDestination;
    agent._destination = onMesh;
    if (!m.RequestTarget(agent)) {
        agent._destination = previous;
        agent._hasDestination = had;
        return false;
    }
    // Stores the point as the caller gave it, not the one on the mesh, because repeated calls are
    // compared with the raw target.
    agent._requestedTarget = target;
    return true;
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    Impl& m = *_impl;
    EnsureBaked();
    if (!m.crowd) {
        Log::Warning(AgentName(agent) + ": Warp needs a navigation mesh", &agent);
        return false;
    }
    float ext[3];
    PlacementExtents(agent, ext);
    dtPolyRef ref = 0;
    float nearest[3];
    // Searched before the agent is taken out of the crowd, so a refused warp leaves its place and
    // path untouched.
    m.query->findNearestPoly(&position.x, ext, m.AgentFilter(agent), &ref, nearest);
    if (!ref) {
        Log::Warning(AgentName(agent) + ": no navigation mesh near " + Describe(position) + " to warp to", &agent);
        return false;
    }
    m.Unplace(agent);
    Impl::ClearPath(agent);
    agent._velocity = glm::vec3(0.0f);
    // Place adds the agent to the crowd at the found point and moves its transform there. Its
    // former destination is gone, so it stands until given a new one.
    return m.Place(agent, glm::vec3(nearest[0], nearest[1], nearest[2]));
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) {
    Impl& m = *_impl;
    // Cleared before Params is built, so the agent gets a maximum speed of 0 and comes to rest.
    Impl::ClearPath(agent);
    if (!m.crowd || agent._crowdIndex < 0) return;
    m.crowd->ResetMoveTarget(agent._crowdIndex);
    m.crowd->UpdateParams(agent._crowdIndex, m.Params(agent));
}

void NavMeshWorld::AgentChanged(NavMeshAgent& agent) {
    Impl& m = *_impl;
    if (!m.crowd || agent._crowdIndex < 0) return;
    // A narrower agent only needs new parameters; maxRadius is not lowered until the next rebuild.
    if (agent._radius > m.maxRadius) {
        m.RebuildCrowd();
        return;
    }
    m.crowd->UpdateParams(agent._crowdIndex, m.Params(agent));
}

}  // namespace engine
