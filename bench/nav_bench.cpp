// Cost of one frame of 200 navigation agents crossing a level between rows
// of pillars, each turning back when it arrives; reported per agent. The
// baseline is the same agents only following their paths (no avoidance, no
// separation: the crowd's plain integration and collision push); the same
// run with the finest crowd settings is shown too. Every run also reports
// how close any two agents came, in sums of their radii (1 is touching), and
// how many agent pairs, frame by frame, sank into each other by more than a
// tenth of that.
#include <algorithm>
#include <cmath>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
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

void Box(const glm::vec3& center, const glm::vec3& size) {
    GameObject& go = GameObject::Create("box");
    go.transform().SetPosition(center);
    go.AddComponent<NavMeshSource>().SetSize(size);
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct CrowdRun {
    double secondsPerAgentFrame = 0;
    float closest = INFINITY;  // in sums of radii
    long long overlaps = 0;
};

// One level with its agents, stepped frame by frame.
class CrossingLevel {
public:
    explicit CrossingLevel(const NavCrowdSettings& settings) {
        _engine.Module<NavMeshWorld>().SetCrowdSettings(settings);
        Box({0, -0.5f, 0}, {64, 1, 64});
        for (int x = -2; x <= 2; ++x)
            for (int z = -3; z <= 3; ++z) Box({x * 8.0f, 1, z * 8.0f + 4.0f}, {1.5f, 2, 1.5f});
        GameObject::Create("surface").AddComponent<NavMeshSurface>();
        for (int i = 0; i < kAgents; ++i) {
            const float z = -28.0f + static_cast<float>(i % 20) * 2.9f;
            const float x = -28.0f + static_cast<float>(i / 20) * 1.5f;
            GameObject& go = GameObject::Create("walker");
            go.transform().SetPosition({x, 0, z});
            auto& shuttle = go.AddComponent<Shuttle>();
            shuttle.agent = &go.AddComponent<NavMeshAgent>();
            _agents.push_back(shuttle.agent);
            shuttle.a = {x, 0, z};
            shuttle.b = {x + 42.0f, 0, -z};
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

    void Inspect(CrowdRun& run) const {
        for (size_t i = 0; i < _agents.size(); ++i) {
            const glm::vec3 p = _agents[i]->transform().position();
            for (size_t j = i + 1; j < _agents.size(); ++j) {
                const glm::vec3 q = _agents[j]->transform().position();
                const float reach = _agents[i]->radius() + _agents[j]->radius();
                const float d = std::hypot(p.x - q.x, p.z - q.z) / reach;
                run.closest = std::min(run.closest, d);
                if (d < kVisibleOverlap) ++run.overlaps;
            }
        }
    }

private:
    Engine _engine;
    std::vector<NavMeshAgent*> _agents;
};

CrowdRun RunPlainly(const NavCrowdSettings& settings) {
    CrossingLevel level(settings);
    CrowdRun run;
    double seconds = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        seconds += level.Step();
        level.Inspect(run);
    }
    run.secondsPerAgentFrame = seconds / (kMeasuredFrames * kAgents);
    return run;
}

void BM_NavAgentsCrossingLevel(benchmark::State& state) {
    const CrowdRun plain = RunPlainly(NavCrowdSettings::PathFollowingOnly());
    const CrowdRun finest = RunPlainly(NavCrowdSettings::Finest());
    CrossingLevel level{NavCrowdSettings{}};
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
}
BENCHMARK(BM_NavAgentsCrossingLevel)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
