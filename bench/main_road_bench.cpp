// Cost of one frame of level 1 with 50 pay spots taking at once, two payers
// at each on their own clocks, so about 1,000 coins are in the air at any
// time (a take every 0.1 s per payer, each flying for one second). Beside
// it: the same level frame with nobody paying, and the plainest way of
// moving 1,000 objects along jump arcs (a bare loop writing their
// transforms). The ratio is the paying frame's extra cost over that loop.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/LevelOneBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resources/Resource.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::kFrame;
constexpr int kSpots = 50;
constexpr int kPlainFlights = 1000;

struct PlainJump {
    engine::Transform* target;
    glm::vec3 from, to;
    float time;
};

void StepPlain(std::vector<PlainJump>& jumps) {
    for (PlainJump& j : jumps) {
        j.time += kFrame;
        if (j.time >= 1.0f) j.time -= 1.0f;
        const float p = j.time;
        glm::vec3 at = glm::mix(j.from, j.to, p);
        at.y += 4.0f * p * (1.0f - p);  // one jump of power 1
        j.target->SetLocalPosition(at);
        j.target->SetLocalRotation(glm::angleAxis(p * 6.2831853f, glm::vec3(0, 1, 0)));
    }
}

void BM_MainRoadPayingFrame(benchmark::State& state) {
    RegisterGameTypes();
    bench_support::LevelOne level("tycoon-bench");
    if (!level.coins) {
        state.SkipWithError("level 1 has no coins resource");
        return;
    }
    engine::Tween::SetCapacity(4096, 4096);
    level.Frames(60);
    // The idle level, measured first on the same engine.
    const auto idle0 = Clock::now();
    constexpr int kIdleFrames = 300;
    level.Frames(kIdleFrames);
    const double idleUs = std::chrono::duration<double, std::micro>(Clock::now() - idle0).count() / kIdleFrames;

    level.coins->SetAmount(2000000000);
    std::vector<BasicResourceObjectCollector*> spots = bench_support::AddPayingSpots(kSpots);
    level.Frames(120);  // past the first waits: every payer takes every 0.1 s

    std::vector<PlainJump> plain;
    for (int i = 0; i < kPlainFlights; ++i) {
        engine::Transform& t = engine::GameObject::Create("Plain").transform();
        plain.push_back({&t, {0, 0, 0}, {1, 0, 2}, static_cast<float>(i) / kPlainFlights});
    }
    Clock::duration frameTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        level.engine.Step(kFrame);
        const auto t1 = Clock::now();
        state.PauseTiming();
        StepPlain(plain);
        benchmark::ClobberMemory();
        plainTime += Clock::now() - t1;
        frameTime += t1 - t0;
        state.ResumeTiming();
    }
    int spotsPaying = 0;
    for (const BasicResourceObjectCollector* spot : spots) spotsPaying += spot->PendingValue() > 0 ? 1 : 0;
    int inFlight = 0;
    for (ResourceObject* coin : engine::FindObjectsOfType<ResourceObject>())
        inFlight += coin->AnimationHandler().IsAnimating() ? 1 : 0;
    const double frames = static_cast<double>(state.iterations());
    const double frameUs = std::chrono::duration<double, std::micro>(frameTime).count() / frames;
    const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / frames;
    state.counters["frame_us"] = frameUs;
    state.counters["idle_level_us"] = idleUs;
    state.counters["baseline_us"] = plainUs;
    state.counters["ratio"] = (frameUs - idleUs) / plainUs;
    state.counters["spots_paying"] = spotsPaying;
    state.counters["coins_in_flight"] = inFlight;
}
BENCHMARK(BM_MainRoadPayingFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
