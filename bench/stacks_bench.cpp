// Cost of a frame with 50 crate piles of 20 crates each, every crate in
// flight: a pile whose crates have all landed gives them all and receives
// them again (the piles take turns, a few each frame), so each crate flies
// again every 20 frames. Per crate in flight, beside the same easing of a
// move and a turn written to transforms in a bare loop.
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/stacks/StackableObject.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStacks = 50;
constexpr int kPerStack = 20;
constexpr float kFlight = kPerStack * kFrame;

// The plain way: a record per crate, eased and written to its transform.
struct PlainFlight {
    engine::Transform* target;
    glm::vec3 from, to;
    glm::quat fromRotation;
    float time;
};

// Pile s sends its crates again on the frames where frame % 20 == s % 20.
bool PileSendsNow(int pile, int frame) { return pile % kPerStack == frame % kPerStack; }

void StepPlain(std::vector<PlainFlight>& flights, int frame) {
    for (int s = 0; s < kStacks; ++s) {
        if (!PileSendsNow(s, frame)) continue;
        for (int i = 0; i < kPerStack; ++i) {
            PlainFlight& again = flights[static_cast<size_t>(s * kPerStack + i)];
            again.from = again.target->localPosition();
            again.fromRotation = again.target->localRotation();
            again.time = 0;
        }
    }
    for (PlainFlight& f : flights) {
        f.time = std::min(f.time + kFrame, kFlight);
        const float p = engine::EaseValue(engine::Ease::OutQuad, f.time / kFlight);
        f.target->SetLocalPosition(glm::mix(f.from, f.to, p));
        f.target->SetLocalRotation(glm::slerp(f.fromRotation, glm::quat(1, 0, 0, 0), p));
    }
}

void BM_StacksInFlightFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RegisterGameTypes();
    engine::Engine engine;
    engine::Tween::SetCapacity(2048, 2048);
    engine::Tween::SetDefaultEase(engine::Ease::Linear);  // the flight eases as a whole
    engine::BuildOptions options;
    options.file = "bench scene";
    std::vector<StackableMultiColumnStack*> piles;
    std::vector<PlainFlight> plain;
    for (int s = 0; s < kStacks; ++s) {
        const std::string json = R"([{"name": "Pile", "position": [)" + std::to_string(s % 10 * 3) + ", 0, " +
                                 std::to_string(s / 10 * 3) + R"(], "components": [{"type": "StackableMultiColumnStack",
            "fields": {"_receiveAnimationSettings": {"TravelType": 1, "Duration": )" + std::to_string(kFlight) +
                                 R"(, "RotationDuration": )" + std::to_string(kFlight) + R"(, "Ease": 6}}}]}])";
        auto* pile = engine::BuildObjects(engine::Json::parse(json), options).front()->GetComponent<StackableMultiColumnStack>();
        piles.push_back(pile);
        std::vector<StackableObject*> crates;
        for (int i = 0; i < kPerStack; ++i) {
            engine::GameObject& crate = engine::GameObject::Create("Crate");
            crate.transform().SetPosition({0, 5, 0});
            crate.transform().SetEulerAngles({0, 90, 0});
            crates.push_back(&crate.AddComponent<StackableObject>());
            engine::Transform& p = engine::GameObject::Create("Plain").transform();
            p.SetPosition({0, 5, 0});
            plain.push_back({&p, {0, 5, 0}, pile->GetObjectPosition(i), glm::quat(glm::vec3(0, 1.5f, 0)), kFlight});
        }
        pile->InitializeWithObjects(crates);
    }
    int frame = 0;
    auto resend = [&] {
        for (int s = 0; s < kStacks; ++s)
            if (PileSendsNow(s, frame))
                for (StackableObject* crate : piles[static_cast<size_t>(s)]->GetEveryObject())
                    piles[static_cast<size_t>(s)]->ReceiveObject(crate);
    };
    for (int i = 0; i < 60; ++i, ++frame) {
        resend();
        engine.Step(kFrame);
        StepPlain(plain, frame);
    }
    Clock::duration stackTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        resend();
        engine.Step(kFrame);
        const auto t1 = Clock::now();
        state.PauseTiming();
        StepPlain(plain, frame++);
        benchmark::ClobberMemory();
        plainTime += Clock::now() - t1;
        stackTime += t1 - t0;
        state.ResumeTiming();
    }
    int flying = 0;
    for (StackableMultiColumnStack* pile : piles)
        for (StackableObject* crate : pile->GetObjectList()) flying += crate->AnimationHandler().IsAnimating() ? 1 : 0;
    const double steps = static_cast<double>(state.iterations()) * kStacks * kPerStack;
    const double stackNs = std::chrono::duration<double, std::nano>(stackTime).count() / steps;
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / steps;
    state.counters["in_flight"] = flying;
    state.counters["ns_per_crate"] = stackNs;
    state.counters["baseline_ns"] = plainNs;
    state.counters["ratio"] = stackNs / plainNs;
}
BENCHMARK(BM_StacksInFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
