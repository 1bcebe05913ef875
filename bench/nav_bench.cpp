// Cost of one frame of 200 navigation agents crossing a level between rows
// of pillars, each turning back when it arrives; reported per agent, with the
// crowd settings the level runs with. The baseline is the plainest way of the
// same walk: Detour's own crowd only following the paths (no avoidance, no
// separation), stepped in a bare loop without the engine's frame; the same
// level with the finest crowd settings is shown too. Every run also reports
// how close any two agents came, in sums of their radii (1 is touching), and
// how many agent pairs, frame by frame, sank into each other by more than a
// tenth of that.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/support/ThreadClock.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using namespace engine;

constexpr int kAgents = 200;
constexpr int kWarmupFrames = 120;
constexpr int kMeasuredFrames = 900;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kVisibleOverlap = 0.9f;  // of the radii's sum

// Walks to the far side and back, as customers and assistants shuttle.
class Shuttle : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    glm::vec3 a{0.0f}, b{0.0f};
    bool towardB = true;
    void Start() override { agent->SetDestination(b); }
    void Update() override {
        if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance()) return;
        towardB = !towardB;
        agent->SetDestination(towardB ? b : a);
    }
};

struct Block {
    glm::vec3 center, size;
};

// The floor and the rows of pillars.
std::vector<Block> LevelBlocks() {
    std::vector<Block> blocks{{{0, -0.5f, 0}, {64, 1, 64}}};
    for (int x = -2; x <= 2; ++x)
        for (int z = -3; z <= 3; ++z) blocks.push_back({{x * 8.0f, 1, z * 8.0f + 4.0f}, {1.5f, 2, 1.5f}});
    return blocks;
}

// Agent i shuttles between these two points.
glm::vec3 StartOf(int i) {
    return {-28.0f + static_cast<float>(i / 20) * 1.5f, 0, -28.0f + static_cast<float>(i % 20) * 2.9f};
}
glm::vec3 EndOf(int i) {
    const glm::vec3 a = StartOf(i);
    return {a.x + 42.0f, 0, -a.z};
}

double ThreadSeconds() {
    return std::chrono::duration<double>(bench_support::ThreadClock::now().time_since_epoch()).count();
}

struct CrowdRun {
    double secondsPerAgentFrame = 0;
    float closest = INFINITY;  // in sums of radii
    long long overlaps = 0;

    // Every pair of agents of equal radius at these positions, this frame.
    void Inspect(const std::vector<glm::vec3>& positions, float radius) {
        for (size_t i = 0; i < positions.size(); ++i)
            for (size_t j = i + 1; j < positions.size(); ++j) {
                const float dx = positions[i].x - positions[j].x, dz = positions[i].z - positions[j].z;
                const float d = std::sqrt(dx * dx + dz * dz) / (2.0f * radius);
                closest = std::min(closest, d);
                if (d < kVisibleOverlap) ++overlaps;
            }
    }
};

// One level with its agents, stepped frame by frame.
class CrossingLevel {
public:
    explicit CrossingLevel(const NavCrowdSettings& settings) {
        _engine.Module<NavMeshWorld>().SetCrowdSettings(settings);
        for (const Block& block : LevelBlocks()) {
            GameObject& go = GameObject::Create("box");
            go.transform().SetPosition(block.center);
            go.AddComponent<NavMeshSource>().SetSize(block.size);
        }
        GameObject::Create("surface").AddComponent<NavMeshSurface>();
        for (int i = 0; i < kAgents; ++i) {
            GameObject& go = GameObject::Create("walker");
            go.transform().SetPosition(StartOf(i));
            auto& shuttle = go.AddComponent<Shuttle>();
            shuttle.agent = &go.AddComponent<NavMeshAgent>();
            _agents.push_back(shuttle.agent);
            shuttle.a = StartOf(i);
            shuttle.b = EndOf(i);
        }
        // Bake, plan and get everyone walking before measuring.
        for (int i = 0; i < kWarmupFrames; ++i) _engine.Step(kDt);
    }

    // Seconds of this thread's processor time the frame took: the machine
    // may be shared, and a frame is single-threaded work.
    double Step() {
        const double start = ThreadSeconds();
        _engine.Step(kDt);
        return ThreadSeconds() - start;
    }

    void Inspect(CrowdRun& run) {
        _positions.clear();
        for (const NavMeshAgent* agent : _agents) _positions.push_back(agent->transform().position());
        run.Inspect(_positions, _agents.front()->radius());
    }

private:
    Engine _engine;
    std::vector<NavMeshAgent*> _agents;
    std::vector<glm::vec3> _positions;
};

// The baseline: the same level and walkers on Detour's crowd, paths only.
class DetourPathFollowing {
public:
    DetourPathFollowing() {
        NavBuildGeometry geometry;
        for (const Block& block : LevelBlocks())
            geometry.AddBox(glm::scale(glm::translate(glm::mat4(1.0f), block.center), block.size), 0);
        const NavBakeResult bake = BuildNavMeshData(NavBuildSettings{}, geometry, {});
        auto* data = static_cast<unsigned char*>(dtAlloc(bake.data.size(), DT_ALLOC_PERM));
        std::memcpy(data, bake.data.data(), bake.data.size());
        _mesh.reset(dtAllocNavMesh());
        _mesh->init(data, static_cast<int>(bake.data.size()), DT_TILE_FREE_DATA);
        _query.reset(dtAllocNavMeshQuery());
        _query->init(_mesh.get(), 2048);
        _crowd.reset(dtAllocCrowd());
        _crowd->init(kAgents * 2, 0.5f, _mesh.get());
        dtCrowdAgentParams params;
        std::memset(&params, 0, sizeof(params));
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 2.5f;
        params.pathOptimizationRange = 15.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
        for (int i = 0; i < kAgents; ++i) {
            const glm::vec3 start = StartOf(i);
            const int id = _crowd->addAgent(&start.x, &params);
            _walkers.push_back({id, StartOf(i), EndOf(i), true});
            Head(_walkers.back());
        }
        for (int i = 0; i < kWarmupFrames; ++i) Step();
    }

    double Step() {
        const double start = ThreadSeconds();
        _crowd->update(kDt, nullptr);
        for (Walker& w : _walkers) {
            const dtCrowdAgent* ag = _crowd->getAgent(w.id);
            if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) continue;
            const bool last = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
            const float* c = &ag->cornerVerts[(ag->ncorners - 1) * 3];
            if (!last || ag->ncorners > 1 || std::hypot(c[0] - ag->npos[0], c[2] - ag->npos[2]) > 0.05f) continue;
            w.towardB = !w.towardB;
            Head(w);
        }
        return ThreadSeconds() - start;
    }

    void Inspect(CrowdRun& run) {
        _positions.clear();
        for (const Walker& w : _walkers) {
            const float* p = _crowd->getAgent(w.id)->npos;
            _positions.emplace_back(p[0], p[1], p[2]);
        }
        run.Inspect(_positions, 0.5f);
    }

private:
    struct Walker {
        int id;
        glm::vec3 a, b;
        bool towardB;
    };
    struct Free {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };

    void Head(const Walker& w) {
        const glm::vec3& goal = w.towardB ? w.b : w.a;
        const float ext[3] = {0.5f, 1.0f, 0.5f};
        dtPolyRef ref = 0;
        float nearest[3];
        _query->findNearestPoly(&goal.x, ext, _crowd->getFilter(0), &ref, nearest);
        _crowd->requestMoveTarget(w.id, ref, nearest);
    }

    std::unique_ptr<dtNavMesh, Free> _mesh;
    std::unique_ptr<dtNavMeshQuery, Free> _query;
    std::unique_ptr<dtCrowd, Free> _crowd;
    std::vector<Walker> _walkers;
    std::vector<glm::vec3> _positions;
};

template <class Level>
CrowdRun RunPlainly(Level& level) {
    CrowdRun run;
    double seconds = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        seconds += level.Step();
        level.Inspect(run);
    }
    run.secondsPerAgentFrame = seconds / (kMeasuredFrames * kAgents);
    return run;
}

std::string Describe(const NavCrowdSettings& s) {
    return fmt::format("look-out {} radii, avoidance {}x{} depth {} bias {} every {} frames, separation {}{}{}{}",
                       s.collisionQueryRadii, s.avoidanceDivs, s.avoidanceRings, s.avoidanceDepth,
                       s.avoidanceVelocityBias, s.avoidanceInterval, s.separationWeight,
                       s.anticipateTurns ? ", turns anticipated" : "", s.optimizeVisibility ? ", visibility" : "",
                       s.optimizeTopology ? ", topology" : "");
}

void BM_NavAgentsCrossingLevel(benchmark::State& state) {
    DetourPathFollowing baseline;
    const CrowdRun plain = RunPlainly(baseline);
    CrossingLevel finestLevel(NavCrowdSettings::Finest());
    const CrowdRun finest = RunPlainly(finestLevel);
    const NavCrowdSettings chosen;
    CrossingLevel level(chosen);
    CrowdRun run;
    double seconds = 0;
    for (auto _ : state) {
        const double frame = level.Step();
        seconds += frame;
        state.SetIterationTime(frame);
        level.Inspect(run);
    }
    const double perAgent = seconds / (static_cast<double>(state.iterations()) * kAgents);
    state.counters["per_agent_us"] = perAgent * 1e6;
    state.counters["closest"] = run.closest;
    state.counters["overlaps"] = static_cast<double>(run.overlaps);
    state.counters["baseline_per_agent_us"] = plain.secondsPerAgentFrame * 1e6;
    state.counters["baseline_closest"] = plain.closest;
    state.counters["baseline_overlaps"] = static_cast<double>(plain.overlaps);
    state.counters["ratio"] = perAgent / plain.secondsPerAgentFrame;
    state.counters["finest_per_agent_us"] = finest.secondsPerAgentFrame * 1e6;
    state.counters["finest_closest"] = finest.closest;
    state.counters["finest_overlaps"] = static_cast<double>(finest.overlaps);
    state.counters["finest_ratio"] = perAgent / finest.secondsPerAgentFrame;
    state.SetLabel(Describe(chosen));
}
BENCHMARK(BM_NavAgentsCrossingLevel)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
