/*
 * Moves the active agents of a fixed slot array one step per Update, turning move orders into
 * paths, velocities and positions held to the navigation mesh. Velocity is refined in stages:
 * Steer sets desiredVelocity from the path corners, Separate bends it, Avoid turns it into
 * newVelocity, and the acceleration limit turns that into velocity. Positions are then integrated,
 * pushed apart in ResolveCollisions and pulled back onto the mesh by MoveOnMesh. The stages share
 * scratch state such as the live list, grid, neighbour lists and wall pointers, which is rebuilt
 * in each frame with live agents, so their order in Update matters. Init must succeed before
 * agents are added.
 */
#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

namespace engine {

namespace {

constexpr int kCollisionIterations = 6;
constexpr float kCollisionResolveFactor = 0.7f;
constexpr float kTopologyInterval = 0.5f;  // seconds between an agent's topology passes
// Caps the grid at 16384 cells, so a few agents scattered over a huge level can't make it allocate
// and clear a vast table.
constexpr int kMaxGridCells = 1 << 14;
constexpr float kCloseCompany = 1.25f;  // in sums of radii

float Length2D(float x, float z) { return std::sqrt(x * x + z * z); }
float Distance2D(const glm::vec3& a, const glm::vec3& b) { return Length2D(a.x - b.x, a.z - b.z); }

// Corners are packed x, y, z in one float array. The index isn't checked, so callers first make
// sure that cornerCount is above it.
glm::vec3 Corner(const NavCrowdAgent& a, int i) {
    return glm::vec3(a.cornerVerts[i * 3], a.cornerVerts[i * 3 + 1], a.cornerVerts[i * 3 + 2]);
}

// A slot's corridor holds one polygon even with no order, so the path count alone doesn't tell a
// walker: the state has to be Valid too. Agents whose plan failed are treated as standing.
bool Walking(const NavCrowdAgent& a) { return a.targetState == NavTargetState::Valid && a.corridor.getPathCount() > 0; }

}  // namespace

// The sampler comes from Detour's own allocator and has to go back through its matching free
// function, not through delete.
void NavCrowd::AvoidanceDeleter::operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }

// The query is borrowed and must outlive the crowd. Capacity is set only after the allocations
// succeed, so a new crowd whose Init failed has no slots: AddAgent returns -1 and Update finds
// nobody.
bool NavCrowd::Init(int maxAgents, float maxRadius, dtNavMeshQuery* query) {
    _query = query;
    _maxRadius = maxRadius;
    _agents = std::make_unique<NavCrowdAgent[]>(static_cast<size_t>(maxAgents));
    for (int i = 0; i < maxAgents; ++i)
        if (!_agents[static_cast<size_t>(i)].corridor.init(kMaxPath)) return false;
    _avoidance.reset(dtAllocObstacleAvoidanceQuery());
    // Room for a full neighbour list as circles, and for eight wall segments.
    if (!_avoidance || !_avoidance->init(NavCrowdAgent::kMaxNeighbours, 8)) return false;
    // Detour's own defaults for a crowd's sampler; the settings refine them.
    _avoidanceParams.velBias = 0.4f;
    _avoidanceParams.weightDesVel = 2.0f;
    _avoidanceParams.weightCurVel = 0.75f;
    _avoidanceParams.weightSide = 0.75f;
    _avoidanceParams.weightToi = 2.5f;
    _avoidanceParams.horizTime = 2.5f;
    _avoidanceParams.gridSize = 33;
    _avoidanceParams.adaptiveDivs = 7;
    _avoidanceParams.adaptiveRings = 2;
    _avoidanceParams.adaptiveDepth = 5;
    _capacity = maxAgents;
    _live.reserve(static_cast<size_t>(maxAgents));
    // Indexed by slot rather than by place in the live list, hence sized for the whole capacity.
    _displacement.resize(static_cast<size_t>(maxAgents));
    return true;
}

// Takes the lowest free slot. A slot keeps its last owner's data, so what the next Update would
// read is reset here; the corner, neighbour and target arrays may stay stale because their counts,
// flags or state guard them.
int NavCrowd::AddAgent(const glm::vec3& position, dtPolyRef poly, const NavCrowdAgentParams& params) {
    for (int i = 0; i < _capacity; ++i) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        if (a.active) continue;
        a.active = true;
        a.params = params;
        a.corridor.reset(poly, &position.x);
        a.boundary.reset();
        a.position = position;
        a.velocity = a.desiredVelocity = a.newVelocity = glm::vec3(0.0f);
        a.desiredSpeed = 0;
        a.targetState = NavTargetState::None;
        a.targetRef = 0;
        a.partial = false;
        a.cornerCount = 0;
        a.cornersValid = false;
        a.topologyTimer = 0;
        // Makes the first Avoid of a walk sample at once instead of keeping the zero newVelocity
        // set above.
        a.avoidancePlanned = false;
        a.againstWall = false;
        a.neighbourCount = 0;
        return i;
    }
    return -1;
}

// Only frees the slot. Other agents' neighbour lists may still name it until the next Update with
// live agents rebuilds them, so the index must not be used after this.
void NavCrowd::RemoveAgent(int index) {
    if (index >= 0 && index < _capacity) _agents[static_cast<size_t>(index)].active = false;
}

// The filter number is later used unchecked as an index into _filters, so it must lie between 0
// and kMaxFilters - 1. The same holds for AddAgent.
void NavCrowd::UpdateParams(int index, const NavCrowdAgentParams& params) {
    if (index >= 0 && index < _capacity) _agents[static_cast<size_t>(index)].params = params;
}

// Only records the order; several orders before one Update cost a single path search, for the last
// of them. A null polygon is refused and leaves the current order standing.
bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const glm::vec3& position) {
    if (index < 0 || index >= _capacity || !ref) return false;
    NavCrowdAgent& a = _agents[static_cast<size_t>(index)];
    a.targetRef = ref;
    a.targetPosition = position;
    a.targetState = NavTargetState::Requesting;
    return true;
}

// Velocity is left alone, so the agent brakes within its acceleration limit: from 3.5 at a limit
// of 8 it needs about 0.44 seconds. The old corridor is cut to one polygon at the end of the next
// Update.
void NavCrowd::ResetMoveTarget(int index) {
    if (index < 0 || index >= _capacity) return;
    NavCrowdAgent& a = _agents[static_cast<size_t>(index)];
    a.targetState = NavTargetState::None;
    a.targetRef = 0;
    a.desiredVelocity = glm::vec3(0.0f);
    a.cornerCount = 0;
    a.cornersValid = false;
}

// Searches from the corridor's first polygon, which MoveOnMesh keeps under the agent. A failed
// search isn't retried: the agent stands until a new RequestMoveTarget.
void NavCrowd::Plan(NavCrowdAgent& a) {
    const dtQueryFilter& filter = _filters[a.params.filter];
    dtPolyRef start = a.corridor.getFirstPoly();
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status = _query->findPath(start, a.targetRef, &a.position.x, &a.targetPosition.x, &filter, path,
                                             &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0 || path[0] != start) {
        a.targetState = NavTargetState::Failed;
        return;
    }
    glm::vec3 target = a.targetPosition;
    // Detour returns the path to the nearest polygon it could reach when the goal is cut off, and
    // a path longer than kMaxPath is truncated. Either way the last polygon isn't the target's,
    // and the walk ends at the point of that polygon closest to the goal.
    a.partial = path[count - 1] != a.targetRef;
    if (a.partial) _query->closestPointOnPoly(path[count - 1], &a.targetPosition.x, &target.x, nullptr);
    // setCorridor replaces only the polygons and the target, so reset has to come first to put the
    // corridor's own position at the agent.
    a.corridor.reset(start, &a.position.x);
    a.corridor.setCorridor(&target.x, path, count);
    a.targetState = NavTargetState::Valid;
    // These caches describe the old path; kept, they would steer the agent toward its former
    // corners or hold a velocity sampled for them.
    a.cornersValid = false;
    a.topologyTimer = 0;
    a.avoidancePlanned = false;
    // A new path is followed from here, so the walls around it are fetched again too.
    a.boundary.reset();
}

// A counting sort: count the agents per cell, sum the counts into start offsets, then drop each
// agent into its cell's range. Cells holding 2, 0 and 1 agents give starts 0, 2, 2, 3. It needs at
// least one live agent, since the bounds begin at infinity.
void NavCrowd::BuildGrid() {
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY, range = 0;
    for (int i : _live) {
        const NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        minX = std::min(minX, a.position.x);
        maxX = std::max(maxX, a.position.x);
        minZ = std::min(minZ, a.position.z);
        maxZ = std::max(maxZ, a.position.z);
        range = std::max(range, a.params.collisionQueryRange);
    }
    // Cells half as wide as the farthest look-out: a query reads at most 5 x 5
    // of them, a box not much larger than its circle.
    _cellSize = std::max(range * 0.5f, 0.25f);
    // The extra cell holds agents on the far edge and gives a zero extent one cell. With cells of
    // 1.25, a 1000 by 1000 spread would need 801 x 801 cells, so the size doubles three times to
    // 10, which gives 101 x 101.
    auto cells = [&](float extent) { return static_cast<int>(extent / _cellSize) + 1; };
    while (static_cast<long long>(cells(maxX - minX)) * cells(maxZ - minZ) > kMaxGridCells) _cellSize *= 2.0f;
    _gridMinX = minX;
    _gridMinZ = minZ;
    _gridW = cells(maxX - minX);
    _gridH = cells(maxZ - minZ);
    // One entry more than there are cells, so that the last cell too ends where the next entry
    // starts.
    _cellStart.assign(static_cast<size_t>(_gridW * _gridH + 1), 0);
    _cellAgents.resize(_live.size());
    _cellPoints.resize(_live.size());
    auto cellOf = [&](const glm::vec3& p) {
        // Clamped so that rounding at the edges can't index outside the grid.
        const int x = std::clamp(static_cast<int>((p.x - _gridMinX) / _cellSize), 0, _gridW - 1);
        const int z = std::clamp(static_cast<int>((p.z - _gridMinZ) / _cellSize), 0, _gridH - 1);
        return static_cast<size_t>(z * _gridW + x);
    };
    for (int i : _live) ++_cellStart[cellOf(_agents[static_cast<size_t>(i)].position) + 1];
    for (size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    // A moving write position per cell; _cellStart itself must stay intact for the searches.
    _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (int i : _live) {
        const NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(_cellFill[cellOf(a.position)]++);
        _cellAgents[k] = i;
        _cellPoints[k] = glm::vec4(a.position, a.params.height);
    }
}

// Scans the cells that the agent's range touches and keeps the closest few by insertion. Avoid
// depends on the resulting order, nearest first.
void NavCrowd::FindNeighbours(int index) {
    NavCrowdAgent& a = _agents[static_cast<size_t>(index)];
    // Locals, so the search neither rereads the agent nor writes it per candidate.
    const float px = a.position.x, py = a.position.y, pz = a.position.z, height = a.params.height;
    const float range = a.params.collisionQueryRange;
    const int x0 = std::max(static_cast<int>((px - range - _gridMinX) / _cellSize), 0);
    const int x1 = std::min(static_cast<int>((px + range - _gridMinX) / _cellSize), _gridW - 1);
    const int z0 = std::max(static_cast<int>((pz - range - _gridMinZ) / _cellSize), 0);
    const int z1 = std::min(static_cast<int>((pz + range - _gridMinZ) / _cellSize), _gridH - 1);
    const float rangeSqr = range * range;
    constexpr int kMax = NavCrowdAgent::kMaxNeighbours;
    int ids[kMax];
    float dists[kMax];
    int count = 0;
    for (int z = z0; z <= z1; ++z) {
        const size_t row = static_cast<size_t>(z * _gridW);
        // One range covers cells x0 to x1 of the row: it runs from the start of the first to the
        // start of the cell after the last.
        const int begin = _cellStart[row + static_cast<size_t>(x0)], end = _cellStart[row + static_cast<size_t>(x1) + 1];
        // A row's cells lie side by side in the grid's order.
        for (int k = begin; k < end; ++k) {
            const glm::vec4& q = _cellPoints[static_cast<size_t>(k)];
            const float dx = px - q.x, dz = pz - q.z;
            const float distSqr = dx * dx + dz * dz;
            if (distSqr > rangeSqr) continue;
            // Agents on another floor are no neighbours.
            if (std::fabs(py - q.y) >= (height + q.w) * 0.5f) continue;
            const int j = _cellAgents[static_cast<size_t>(k)];
            if (j == index) continue;
            // Keep the nearest few, nearest first.
            int slot = count;
            while (slot > 0 && dists[slot - 1] > distSqr) --slot;
            // The list is full and all its entries are at least as near.
            if (slot >= kMax) continue;
            // Shifts the farther entries up, losing the last when full. With squared distances 1,
            // 2, 3, 4, 5, 6 and a candidate at 2.5, the slot is 2, entries 3, 4 and 5 move up and
            // 6 drops out.
            for (int m = std::min(count, kMax - 1); m > slot; --m) {
                ids[m] = ids[m - 1];
                dists[m] = dists[m - 1];
            }
            ids[slot] = j;
            dists[slot] = distSqr;
            count = std::min(count + 1, kMax);
        }
    }
    std::copy(ids, ids + count, a.neighbours);
    // These are squared distances, measured before this frame's movement.
    std::copy(dists, dists + count, a.neighbourDistances);
    a.neighbourCount = count;
}

void NavCrowd::RefreshCorners(NavCrowdAgent& a, int index) {
    const dtQueryFilter& filter = _filters[a.params.filter];
    // Corners are points of the path, not of the walker: they hold while it
    // heads for the first one in the same polygon. Near that corner the next
    // one may come into view, so it looks again every frame there.
    bool refresh = !a.cornersValid || a.corridor.getFirstPoly() != a.cornersFirstPoly ||
                   (_frame + static_cast<std::uint64_t>(index)) % kCornerRefreshFrames == 0;
    // Near a corner the agent looks again, except when that corner is the path's end, since
    // nothing lies beyond it to come into view.
    if (!refresh && a.cornerCount > 0 && !(a.cornerCount == 1 && a.ReachesEnd()))
        refresh = Distance2D(a.position, Corner(a, 0)) < std::max(a.params.radius, 0.25f);
    if (!refresh) return;

    // Runs only when the corners are due anyway, and before they are found, because it may replace
    // polygons of the corridor. The timer can therefore overrun the interval.
    if ((a.params.updateFlags & kNavOptimizeTopology) && a.topologyTimer >= kTopologyInterval) {
        a.topologyTimer = 0;
        a.corridor.optimizePathTopology(_query, &filter);
    }
    a.cornerCount = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, NavCrowdAgent::kMaxCorners,
                                           _query, &filter);
    if ((a.params.updateFlags & kNavOptimizeVisibility) && a.cornerCount > 0) {
        // A later corner in sight is a shortcut: the corridor skips to it.
        const int before = a.corridor.getPathCount();
        // Aims at the second corner if there is one, otherwise at the only one.
        const glm::vec3 next = Corner(a, std::min(1, a.cornerCount - 1));
        a.corridor.optimizePathVisibility(&next.x, a.params.pathOptimizationRange, _query, &filter);
        if (a.corridor.getPathCount() != before)
            a.cornerCount = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys,
                                                   NavCrowdAgent::kMaxCorners, _query, &filter);
    }
    a.cornersValid = true;
    // Taken after the optimizing passes, so that next frame's comparison is with the corridor
    // these corners belong to.
    a.cornersFirstPoly = a.corridor.getFirstPoly();
}

// Sets the velocity the agent would have if it were alone, flat on the ground plane. Separate and
// Avoid build on its result.
void NavCrowd::Steer(NavCrowdAgent& a) {
    if (!Walking(a) || a.cornerCount == 0) {
        a.desiredVelocity = glm::vec3(0.0f);
        a.desiredSpeed = 0;
        return;
    }
    glm::vec3 to0 = Corner(a, 0) - a.position;
    to0.y = 0;
    glm::vec3 dir = to0;
    if ((a.params.updateFlags & kNavAnticipateTurns) && a.cornerCount > 1) {
        // Swing wide before a turn: lean away from the corner after next,
        // the more the farther the next one still is.
        glm::vec3 to1 = Corner(a, 1) - a.position;
        to1.y = 0;
        const float len1 = Length2D(to1.x, to1.z);
        // Subtracts half the distance to the next corner along the direction of the one after.
        // With corners at (4, 0) and (4, 4) seen from the origin, the direction becomes about
        // (2.6, -1.4), away from the turn. Two corners in line leave the direction unchanged.
        if (len1 > 0.001f) dir -= to1 * (Length2D(to0.x, to0.z) * 0.5f / len1);
    }
    const float len = Length2D(dir.x, dir.z);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f);
    float scale = 1.0f;
    if (a.ReachesEnd()) {
        // Slow down over the last two radii.
        const float slowDown = a.params.radius * 2.0f;
        // Measured straight to the last corner, even if others lie between. With radius 0.5 the
        // slow-down starts at distance 1, and at 0.4 the agent wants 40 percent of its speed.
        const float toGoal = Distance2D(a.position, Corner(a, a.cornerCount - 1));
        if (slowDown > 0) scale = std::min(toGoal / slowDown, 1.0f);
    }
    // Stays at full speed even while slowing down: it is the limit for Separate and for the
    // avoidance samples, and only desiredVelocity carries the scale.
    a.desiredSpeed = a.params.maxSpeed;
    a.desiredVelocity = dir * (a.desiredSpeed * scale);
}

// Adds the average push away from the neighbours. The weight fades with the squared distance: full
// when close, three quarters at half the reach, zero at its edge.
void NavCrowd::Separate(NavCrowdAgent& a) {
    if (!(a.params.updateFlags & kNavSeparation) || a.params.separationWeight <= 0) return;
    const float reach = a.params.collisionQueryRange;
    if (reach <= 0) return;
    glm::vec3 push(0.0f);
    int count = 0;
    for (int n = 0; n < a.neighbourCount; ++n) {
        const NavCrowdAgent& b = _agents[static_cast<size_t>(a.neighbours[n])];
        glm::vec3 d = a.position - b.position;
        d.y = 0;
        const float distSqr = d.x * d.x + d.z * d.z;
        // Agents almost on one spot give no usable direction and would divide by nearly zero;
        // ResolveCollisions parts them.
        if (distSqr < 1e-5f || distSqr > reach * reach) continue;
        const float dist = std::sqrt(distSqr);
        const float weight = a.params.separationWeight * (1.0f - distSqr / (reach * reach));
        push += d * (weight / dist);
        ++count;
    }
    if (count == 0) return;
    a.desiredVelocity += push / static_cast<float>(count);
    const float speed = Length2D(a.desiredVelocity.x, a.desiredVelocity.z);
    // Above the limit the speed becomes limit squared over speed: 5 with a limit of 3.5 ends at
    // 2.45. An agent without a path has a limit of 0, so its push is cancelled here and separation
    // never sets it walking.
    if (speed > a.desiredSpeed && speed > 0) a.desiredVelocity *= (a.desiredSpeed * a.desiredSpeed) / (speed * speed);
}

void NavCrowd::Avoid(NavCrowdAgent& a, int index) {
    if (!(a.params.updateFlags & kNavObstacleAvoidance) || !Walking(a)) {
        // Clearing the flag makes the agent sample on its first frame of avoidance instead of
        // waiting for its turn.
        a.newVelocity = a.desiredVelocity;
        a.avoidancePlanned = false;
        return;
    }
    const dtQueryFilter& filter = _filters[a.params.filter];
    // Walls are fetched again once the agent has gone a quarter of its look-out.
    const float* centre = a.boundary.getCenter();
    const float moved = Length2D(a.position.x - centre[0], a.position.z - centre[2]);
    // A reset boundary has its centre at a huge value, so the distance overflows to infinity and
    // the walls are fetched. The negated comparison also fetches when the distance is not a
    // number.
    if (!(moved <= a.params.collisionQueryRange * 0.25f))
        a.boundary.update(a.corridor.getFirstPoly(), &a.position.x, a.params.collisionQueryRange, _query, &filter);

    // Sampling is the crowd's dearest step: each agent plans every few
    // frames, spread over the frames, and keeps its plan in between.
    const auto interval = static_cast<std::uint64_t>(std::max(_avoidanceInterval, 1));
    // An agent closing in on a neighbour within a quarter body's gap plans every
    // frame: a stale plan there is how a squeeze in a doorway turns into an overlap.
    bool closingIn = false;
    for (int n = 0; n < a.neighbourCount && !closingIn; ++n) {
        const NavCrowdAgent& b = _agents[static_cast<size_t>(a.neighbours[n])];
        const float reach = (a.params.radius + b.params.radius) * kCloseCompany;
        // The list is sorted, so the scan stops at the first neighbour out of reach. Two agents of
        // radius 0.5 are in close company below 1.25 between centres.
        if (a.neighbourDistances[n] >= reach * reach) break;
        // The offset to the neighbour times the relative velocity is positive while the gap
        // shrinks. With the neighbour 1 ahead, own speed 2 and its speed 1 the same way, it is 1:
        // closing in.
        closingIn = (b.position.x - a.position.x) * (a.velocity.x - b.velocity.x) +
                        (b.position.z - a.position.z) * (a.velocity.z - b.velocity.z) >
                    0;
    }
    // The slot number staggers the agents: at an interval of 2, even slots sample on even frames
    // and odd slots on odd ones. Returning early leaves the earlier newVelocity in force.
    if (a.avoidancePlanned && !closingIn && (_frame + static_cast<std::uint64_t>(index)) % interval != 0) return;
    a.avoidancePlanned = true;
    _avoidance->reset();
    for (int n = 0; n < a.neighbourCount; ++n) {
        const NavCrowdAgent& b = _agents[static_cast<size_t>(a.neighbours[n])];
        _avoidance->addCircle(&b.position.x, b.params.radius, &b.velocity.x, &b.desiredVelocity.x);
    }
    for (int s = 0; s < a.boundary.getSegmentCount(); ++s) {
        const float* seg = a.boundary.getSegment(s);
        // Only walls the agent stands in front of.
        if (dtTriArea2D(&a.position.x, seg, seg + 3) < 0.0f) continue;
        _avoidance->addSegment(seg, seg + 3);
    }
    _avoidance->sampleVelocityAdaptive(&a.position.x, a.params.radius, a.desiredSpeed, &a.velocity.x,
                                       &a.desiredVelocity.x, &a.newVelocity.x, &_avoidanceParams, nullptr);
}

// Each pass computes the pushes from the same positions and applies them together, so no agent
// reacts to a half-moved crowd. Only pairs in the neighbour lists are parted, and the lists aren't
// searched again after the move.
void NavCrowd::ResolveCollisions() {
    for (int iteration = 0; iteration < kCollisionIterations; ++iteration) {
        for (int i : _live) {
            const NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
            glm::vec3 push(0.0f);
            int count = 0;
            for (int n = 0; n < a.neighbourCount; ++n) {
                const int j = a.neighbours[n];
                const NavCrowdAgent& b = _agents[static_cast<size_t>(j)];
                glm::vec3 d = a.position - b.position;
                d.y = 0;
                const float reach = a.params.radius + b.params.radius;
                const float distSqr = d.x * d.x + d.z * d.z;
                if (distSqr > reach * reach) continue;
                const float dist = std::sqrt(distSqr);
                float amount;
                if (dist < 0.0001f) {
                    // Standing on one spot: part sideways, each to its own side.
                    const glm::vec3 side(a.desiredVelocity.z, 0.0f, -a.desiredVelocity.x);
                    d = i > j ? -side : side;
                    amount = 0.01f;
                } else {
                    // An agent the mesh's edge held back can't give way: the other takes the whole push.
                    const float share = a.againstWall == b.againstWall ? 0.5f : (a.againstWall ? 0.0f : 1.0f);
                    // Dividing by the distance turns d into a unit direction. Radii of 0.5 at
                    // distance 0.9 overlap by 0.1, so each agent moves 0.035 and 0.03 is left for
                    // the next pass; beside a held agent, the free one moves 0.07.
                    amount = (reach - dist) * share * kCollisionResolveFactor / dist;
                }
                push += d * amount;
                ++count;
            }
            // Every overlap pushes in full: averaging them would let a packed
            // agent sink into its neighbours.
            _displacement[static_cast<size_t>(i)] = push;
        }
        for (int i : _live) _agents[static_cast<size_t>(i)].position += _displacement[static_cast<size_t>(i)];
        // Done in every pass, so the next one measures overlaps from positions already back at the
        // walls.
        KeepInsideWalls();
    }
}

// Picks the walls after the move but before any push, while the side an agent is on still tells
// which walls it could be pushed through. The pointers lead into the agent's boundary and hold
// only until that is reset or updated, so they serve this frame alone.
void NavCrowd::GatherWalls() {
    _walled.clear();
    for (int i : _live) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        a.wallCount = 0;
        // Only walls fetched for this stretch of the walk, near enough to be reached this frame.
        if (!Walking(a) || a.boundary.getSegmentCount() == 0) continue;
        const float reach = a.params.radius * 2.0f;
        for (int s = 0; s < a.boundary.getSegmentCount() && a.wallCount < NavCrowdAgent::kMaxWalls; ++s) {
            const float* seg = a.boundary.getSegment(s);
            if (dtTriArea2D(&a.position.x, seg, seg + 3) < 0.0f) continue;
            float t = 0;
            if (dtDistancePtSegSqr2D(&a.position.x, seg, seg + 3, t) > reach * reach) continue;
            a.walls[a.wallCount++] = seg;
        }
        // Lets the repeated wall checks skip agents with no wall near.
        if (a.wallCount > 0) _walled.push_back(i);
    }
}

void NavCrowd::KeepInsideWalls() {
    // A push through a wall is taken back onto it, so the neighbours part
    // against the wall now rather than the mesh undoing the push later.
    for (int i : _walled) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        for (int w = 0; w < a.wallCount; ++w) {
            const float* seg = a.walls[w];
            if (dtTriArea2D(&a.position.x, seg, seg + 3) >= 0.0f) continue;
            const float ex = seg[3] - seg[0], ez = seg[5] - seg[2];
            const float lengthSqr = ex * ex + ez * ez;
            if (lengthSqr < 1e-8f) continue;
            // The place along the wall, 0 at its start and 1 at its end. Outside that span the
            // agent went past the wall's end, not through it. On a wall from (0, 0) to (4, 0), an
            // agent at x = 1 has t = 0.25 and is put back at (1, 0).
            const float t = ((a.position.x - seg[0]) * ex + (a.position.z - seg[2]) * ez) / lengthSqr;
            if (t <= 0.0f || t >= 1.0f) continue;
            a.position.x = seg[0] + ex * t;
            a.position.z = seg[2] + ez * t;
        }
    }
}

void NavCrowd::Update(float dt) {
    ++_frame;
    _live.clear();
    for (int i = 0; i < _capacity; ++i)
        if (_agents[static_cast<size_t>(i)].active) _live.push_back(i);
    // BuildGrid can't bound an empty crowd.
    if (_live.empty()) return;

    for (int i : _live) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        // Planned before anything else, so a new order already steers the agent in this frame.
        if (a.targetState == NavTargetState::Requesting) Plan(a);
        if (a.params.updateFlags & kNavOptimizeTopology) a.topologyTimer += dt;
    }
    BuildGrid();
    for (int i : _live) FindNeighbours(i);
    for (int i : _live) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        if (Walking(a)) RefreshCorners(a, i);
        else a.cornerCount = 0;
        Steer(a);
        Separate(a);
    }
    // A loop of its own, because Avoid hands the sampler the neighbours' desiredVelocity, which
    // Steer and Separate must have finished for all agents first.
    for (int i : _live) Avoid(_agents[static_cast<size_t>(i)], i);

    for (int i : _live) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        glm::vec3 change = a.newVelocity - a.velocity;
        const float length = std::sqrt(change.x * change.x + change.y * change.y + change.z * change.z);
        const float most = a.params.maxAcceleration * dt;
        // Limits the change, not the speed: at 8 per second squared and 60 frames a second,
        // velocity shifts by at most 0.133 a frame. Braking and turning are bound by it too.
        if (length > most && length > 0) change *= most / length;
        a.velocity += change;
        // Drops the last trace of motion, so a resting agent's position stays exactly equal and
        // MoveOnMesh can skip it.
        if (a.velocity.x * a.velocity.x + a.velocity.y * a.velocity.y + a.velocity.z * a.velocity.z < 1e-8f)
            a.velocity = glm::vec3(0.0f);
        a.position += a.velocity * dt;
    }
    GatherWalls();
    ResolveCollisions();
    for (int i : _live) MoveOnMesh(_agents[static_cast<size_t>(i)]);
    for (int i : _live) {
        NavCrowdAgent& a = _agents[static_cast<size_t>(i)];
        if (!Walking(a)) {
            // Comes after MoveOnMesh, which needs the old corridor to find the polygon the agent
            // ended in. Only that polygon is kept, as the start of the next plan.
            a.corridor.reset(a.corridor.getFirstPoly(), &a.position.x);
            a.partial = false;
        }
    }
}

void NavCrowd::MoveOnMesh(NavCrowdAgent& a) {
    const float* was = a.corridor.getPos();
    // An agent nobody moved or pushed stays where the mesh had it.
    if (a.position.x == was[0] && a.position.z == was[2]) {
        a.position.y = was[1];
        return;
    }
    a.corridor.movePosition(&a.position.x, _query, &_filters[a.params.filter]);
    const float* got = a.corridor.getPos();
    // The mesh returned another point than the one asked for, by more than a millesimal: an edge
    // stopped the agent. Next frame's ResolveCollisions reads this to decide who gives way.
    a.againstWall = std::fabs(got[0] - a.position.x) + std::fabs(got[2] - a.position.z) > 1e-3f;
    std::copy(got, got + 3, &a.position.x);
}

}  // namespace engine
