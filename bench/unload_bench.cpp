// Cost of unloading a played level's scene, per object, beside the plainest way to
// free as many objects: deleting heap objects of the same size one by one.
// Run at two sizes: the cost per object must not grow with the scene.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"

namespace {

class Marker : public engine::Behaviour {
public:
    int value = 0;
};

// Twenty roots with ten children each and the rest under those, as a level's
// buildings, spots and props are.
void BuildLevel(engine::World& world, engine::Scene& scene, int count) {
    std::vector<engine::Transform*> parents;
    for (int i = 0; i < count; ++i) {
        engine::Transform* parent = nullptr;
        if (i >= 20) parent = i < 220 ? parents[static_cast<size_t>(i % 20)] : parents[20 + static_cast<size_t>(i % 200)];
        engine::GameObject& go = world.CreateGameObject("object", parent, &scene);
        go.AddComponent<Marker>();
        parents.push_back(&go.transform());
    }
}

struct PlainObject {
    std::byte bytes[sizeof(engine::GameObject) + sizeof(engine::Transform) + sizeof(Marker)] = {};
};

void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double sceneSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        engine::World& world = engine.world();
        engine::Scene& scene = world.CreateScene("Level", 1);
        BuildLevel(world, scene, count);
        // A level that has been played: its behaviours have started and every pass has run.
        for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 60.0f);
        std::vector<std::unique_ptr<PlainObject>> plain;
        for (int i = 0; i < count; ++i) plain.push_back(std::make_unique<PlainObject>());
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        world.UnloadScene(scene);
        auto middle = std::chrono::steady_clock::now();
        for (auto& object : plain) object.reset();
        auto end = std::chrono::steady_clock::now();
        sceneSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double objects = static_cast<double>(state.iterations()) * count;
    state.counters["ns_per_object"] = sceneSeconds / objects * 1e9;
    state.counters["baseline_ns"] = plainSeconds / objects * 1e9;
    state.counters["ratio"] = sceneSeconds / plainSeconds;
}
BENCHMARK(BM_UnloadScene)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
