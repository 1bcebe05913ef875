// Cost of one frame over a scene of many behaviours with an Update each.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    float value = 0;
    void Update() override { value += 1.0f; }
};

void BM_FrameStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < count; ++i) {
        auto& go = engine::GameObject::Create("ticker");
        go.AddComponent<Ticker>();
    }
    engine.Step(1.0f / 60.0f);  // Start runs once, outside the measurement
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per behaviour per frame.
    state.counters["per_behaviour"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
