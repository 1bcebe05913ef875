// Cost of one frame of 200 navigation agents crossing a level between rows
// of pillars, each turning back when it arrives; reported per agent.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using namespace engine;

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

void BM_NavAgentsCrossingLevel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Box({0, -0.5f, 0}, {64, 1, 64});
    for (int x = -2; x <= 2; ++x)
        for (int z = -3; z <= 3; ++z) Box({x * 8.0f, 1, z * 8.0f + 4.0f}, {1.5f, 2, 1.5f});
    GameObject::Create("surface").AddComponent<NavMeshSurface>();
    for (int i = 0; i < count; ++i) {
        const float z = -28.0f + static_cast<float>(i % 20) * 2.9f;
        const float x = -28.0f + static_cast<float>(i / 20) * 1.5f;
        GameObject& go = GameObject::Create("walker");
        go.transform().SetPosition({x, 0, z});
        auto& shuttle = go.AddComponent<Shuttle>();
        shuttle.agent = &go.AddComponent<NavMeshAgent>();
        shuttle.a = {x, 0, z};
        shuttle.b = {x + 42.0f, 0, -z};
    }
    // Bake, plan and get everyone walking before measuring.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per agent per frame.
    state.counters["per_agent"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavAgentsCrossingLevel)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
