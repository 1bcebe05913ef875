// Cost of the physics world's fixed step and of sphere overlap queries over
// a level-sized scene: 2,000 colliders, 200 moving bodies, 50 triggers.
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kArea = 100.0f;  // the scene spans [-50, 50] on X and Z

// Listens to one trigger's enter, stay and exit callbacks and adds them into a single total, so
// the step's event delivery has a result the benchmark can read.
class Counter final : public engine::Behaviour {
public:
    int events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

// The scene both benchmarks build afresh. Its engine is a member, so it already exists when the
// constructor body starts creating objects.
struct Level {
    engine::Engine engine;
    std::vector<engine::Transform*> movers;
    std::vector<glm::vec3> centres;
    Counter* counter = nullptr;

    Level() {
        // The fixed seed makes each Level draw the same sequence, so runs are comparable. Adding,
        // removing or reordering draws shifts everything placed after them.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kArea / 2, kArea / 2);
        std::uniform_real_distribution<float> size(0.3f, 2.0f);
        for (int i = 0; i < 2000; ++i) {
            auto& go = engine::GameObject::Create("static");
            go.transform().SetPosition({across(random), 0, across(random)});
            // Odd indices become boxes and even ones spheres, 1,000 of each. Halving the draw
            // gives radii of 0.15 to 1, so sphere diameters span the same 0.3 to 2 as box sides.
            if (i % 2) go.AddComponent<engine::BoxCollider>().SetSize({size(random), size(random), size(random)});
            else go.AddComponent<engine::SphereCollider>().SetRadius(size(random) * 0.5f);
        }
        for (int i = 0; i < 50; ++i) {
            auto& go = engine::GameObject::Create("trigger");
            go.transform().SetPosition({across(random), 0, across(random)});
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.SetSize({4, 2, 4});
            box.SetIsTrigger(true);
            // Only the first trigger gets a listener, so the event total covers one trigger out of
            // the 50.
            if (i == 0) counter = &go.AddComponent<Counter>();
        }
        for (int i = 0; i < 200; ++i) {
            auto& go = engine::GameObject::Create("body");
            go.transform().SetPosition({across(random), 0, across(random)});
            go.AddComponent<engine::Rigidbody>();
            go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
            movers.push_back(&go.transform());
        }
        // Query centres are drawn here so that random number generation stays out of the timed
        // loop.
        for (int i = 0; i < 10000; ++i) centres.push_back({across(random), 0, across(random)});
        // This step runs outside the timing. The overlap benchmark never steps again, so its
        // queries see the world as this call leaves it.
        physics().FixedStep(0.02f);
    }
    engine::PhysicsWorld& physics() { return engine.Module<engine::PhysicsWorld>(); }
};

void BM_PhysicsFixedStep(benchmark::State& state) {
    Level level;
    engine::PhysicsWorld& physics = level.physics();
    float t = 0;
    for (auto _ : state) {
        // Every body walks a small circle at about 4 m/s.
        t += 0.02f;
        for (size_t i = 0; i < level.movers.size(); ++i) {
            // Adding the index spreads the bodies around their circles instead of moving them in
            // unison. Each step covers 0.08 m in 0.02 s, and the heading turns one radian per
            // second, giving a radius of about 4 m.
            const float phase = t + static_cast<float>(i);
            level.movers[i]->Translate({std::cos(phase) * 0.08f, 0, std::sin(phase) * 0.08f}, engine::Space::World);
        }
        physics.FixedStep(0.02f);
    }
    benchmark::DoNotOptimize(level.counter->events);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// One iteration runs all 10,000 queries, so the reported time is for the batch; per_call divides
// it by the centres and inverts the rate into time per query.
void BM_OverlapSphere(benchmark::State& state) {
    Level level;
    std::array<engine::Collider*, 256> buffer{};
    long found = 0;
    for (auto _ : state)
        for (const glm::vec3& centre : level.centres)
            found += engine::Physics::OverlapSphere(centre, 3.0f, buffer);
    benchmark::DoNotOptimize(found);
    state.counters["found_per_call"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations() * level.centres.size()));
    // Seconds per call.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(level.centres.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMillisecond);

}  // namespace
