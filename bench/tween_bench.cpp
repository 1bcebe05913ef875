// Cost of stepping many running tweens once, per tween: the tween manager's
// share of a frame in a busy level (stacks filling, icons flying, bars pulsing).
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ThreadClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// The same per-tween work done the plainest way: each tween a plain struct with
// its timing, ease and values, eased and written to its transform in one loop.
struct PlainTween {
    engine::Transform* target;
    engine::Ease ease;
    int kind;  // 0 jump, 1 spin, 2 scale, 3 punch
    float duration;
    float time;
    glm::vec3 start;
    glm::vec3 change;
};

void StepPlain(std::vector<PlainTween>& tweens) {
    for (PlainTween& p : tweens) {
        p.time += kFrame;
        if (p.time >= p.duration) p.time -= p.duration;
        const float e = engine::EaseValue(p.ease, p.time / p.duration);
        switch (p.kind) {
            case 0: {
                glm::vec3 v = p.start + p.change * e;
                const float hop = 1 - std::abs(2 * (e * 2 - std::floor(e * 2)) - 1);
                v.y += hop * (2 - hop);
                p.target->SetLocalPosition(v);
                break;
            }
            case 1: p.target->SetLocalRotation(engine::EulerToQuat(p.start + p.change * e)); break;
            case 2: p.target->SetLocalScale(p.start + p.change * e); break;
            default: p.target->SetLocalScale(p.start + p.change * std::sin(e * 3.14159265f * 5)); break;
        }
    }
}

// What the stacks make an object do when it flies in: one sequence per object,
// a local jump joined with a relative spin past a full turn and a scale, then
// a punch of the scale; looped so the measurement never runs out of flights.
// Each frame of the tweens is followed by a frame of the plain loop (untimed by
// the framework, timed here in thread time) so both see the same machine.
constexpr int kTweensPerFlight = 4;

void BM_StepFlightSequences(benchmark::State& state) {
    using Clock = bench_support::ThreadClock;
    const int flights = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Tween::SetCapacity(512, 128);  // the game's settings: the pool grows past them
    std::vector<PlainTween> plain;
    plain.reserve(static_cast<size_t>(flights) * kTweensPerFlight);
    for (int i = 0; i < flights; ++i) {
        const glm::vec3 to{1, 0, static_cast<float>(i % 20)};
        engine::Transform& t = engine::GameObject::Create("flyer").transform();
        engine::Tween::Sequence()
            .Append(engine::Tween::LocalJump(t, to, 1.0f, 2, 0.4f).SetEase(engine::Ease::OutQuad))
            .Join(engine::Tween::LocalRotate(t, {0, 540, 0}, 0.4f, engine::RotateMode::FastBeyond360).SetRelative())
            .Join(engine::Tween::Scale(t, 0.8f, 0.4f).SetEase(engine::Ease::InSine))
            .Append(engine::Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f).SetEase(engine::Ease::InOutSine))
            .SetLoops(-1, engine::LoopType::Restart);
        engine::Transform& p = engine::GameObject::Create("plain").transform();
        plain.push_back({&p, engine::Ease::OutQuad, 0, 0.4f, 0, glm::vec3(0), to});
        plain.push_back({&p, engine::Ease::OutQuad, 1, 0.4f, 0, glm::vec3(0), {0, 540, 0}});
        plain.push_back({&p, engine::Ease::InSine, 2, 0.4f, 0, glm::vec3(1), glm::vec3(-0.2f)});
        plain.push_back({&p, engine::Ease::InOutSine, 3, 0.25f, 0, glm::vec3(1), glm::vec3(0.2f)});
    }
    engine::TweenManager& manager = engine.Module<engine::TweenManager>();
    manager.AfterUpdate(kFrame, kFrame);  // start values are taken outside the measurement
    Clock::duration tweenTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        manager.AfterUpdate(kFrame, kFrame);
        const auto t1 = Clock::now();
        state.PauseTiming();
        StepPlain(plain);
        benchmark::ClobberMemory();
        plainTime += Clock::now() - t1;
        tweenTime += t1 - t0;
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations()) * flights * kTweensPerFlight;
    const double tweenNs = std::chrono::duration<double, std::nano>(tweenTime).count() / steps;
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / steps;
    state.counters["ns_per_tween"] = tweenNs;
    state.counters["baseline_ns"] = plainNs;
    state.counters["ratio"] = tweenNs / plainNs;
}
BENCHMARK(BM_StepFlightSequences)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
