// Cost of stepping many running tweens once, per tween: the tween manager's
// share of a frame in a busy level (stacks filling, icons flying, bars pulsing).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per tween per step.
    state.counters["per_tween"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// World moves of root objects, looping back and forth so they never finish.
void BM_StepTransformTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Tween::SetCapacity(count, 0);
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::GameObject::Create("mover").transform();
        engine::Tween::Move(t, {static_cast<float>(i % 50), 2, 1}, 1.0f + 0.001f * static_cast<float>(i % 97))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    engine::TweenManager& manager = engine.Module<engine::TweenManager>();
    manager.AfterUpdate(kFrame, kFrame);  // start values are taken outside the measurement
    for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
    Report(state, count);
}
BENCHMARK(BM_StepTransformTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Floats through a getter and a setter, as fills, fades and layer weights are.
void BM_StepValueTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Tween::SetCapacity(count, 0);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (float& v : values)
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetEase(engine::Ease::OutQuad);
    engine::TweenManager& manager = engine.Module<engine::TweenManager>();
    manager.AfterUpdate(kFrame, kFrame);
    for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    Report(state, count);
}
BENCHMARK(BM_StepValueTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The mix objects in flight make: a jump and a turn joined in a sequence,
// with a punch of the scale.
void BM_StepFlightSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));  // tweens, three per object
    engine::Engine engine;
    engine::Tween::SetCapacity(count, count / 3);
    for (int i = 0; i < count / 3; ++i) {
        engine::Transform& t = engine::GameObject::Create("flyer").transform();
        engine::Sequence flight = engine::Tween::Sequence();
        flight.Append(engine::Tween::LocalJump(t, {1, 0, static_cast<float>(i % 20)}, 1.0f, 1, 0.4f))
            .Join(engine::Tween::LocalRotate(t, {0, 180, 0}, 0.4f))
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f).SetLoops(-1);
    }
    engine::TweenManager& manager = engine.Module<engine::TweenManager>();
    manager.AfterUpdate(kFrame, kFrame);
    for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
    Report(state, count);
}
BENCHMARK(BM_StepFlightSequences)->Arg(5001)->Unit(benchmark::kMicrosecond);

}  // namespace
