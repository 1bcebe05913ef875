// Cost of one frame of level 1 with 50 pay spots taking at once, two payers
// at each on their own clocks, so about 1,000 coins are in the air at any
// time (a take every 0.1 s per payer, each flying for one second). Beside
// it: the same level frame with nobody paying, and the plainest way of
// moving 1,000 objects along jump arcs (a bare loop writing their
// transforms). The ratio is the paying frame's extra cost over that loop.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resources/Resource.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpots = 50;
constexpr int kPayersPerSpot = 2;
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

struct Level {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("tycoon-bench-" + std::to_string(getpid()));
    engine::Engine engine;
    Resource* coins = nullptr;

    Level() {
        std::filesystem::create_directories(data);
        engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(data / "preferences.db"));
        auto& scenes = engine.Module<engine::SceneManager>();
        scenes.Initialize(std::make_unique<engine::AssetDatabase>(TYCOON_CONTENT));
        scenes.LoadScene(0);
        for (int i = 0; i < 1200; ++i) {
            engine.Step(kFrame);
            engine::Scene* scene = engine.world().activeScene();
            if (scene && scene->name() == "S_Level_1" && i > 120) break;
        }
        for (Resource* r : scenes.assets().LoadedOfType<Resource>())
            if (r->Id() == "coins") coins = r;
    }
    ~Level() { std::filesystem::remove_all(data); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

// Spots in a row south of the play area, each with its payers standing in it.
std::vector<BasicResourceObjectCollector*> AddPayingSpots() {
    std::vector<BasicResourceObjectCollector*> spots;
    engine::BuildOptions options;
    options.file = "bench pay spots";
    for (int s = 0; s < kSpots; ++s) {
        const std::string json = R"([{"name": "Bench Spot", "position": [)" + std::to_string(s % 10 * 3 - 15) +
                                 ", 0, " + std::to_string(-20 - s / 10 * 3) + R"(], "components": [
            {"type": "BasicResourceObjectCollector", "fields": {"_resource": {"asset": "assets/resources/Coins.json"},
              "_neededValue": {"_value": 2000000000}, "_collectDelayPerSource": 0, "_collectIntervalPerSource": 0.09, "_duration": 1,
              "_rotationDuration": 1, "_endRotation": [0, 720, 0], "_downscale": true, "_scale": [0.5, 0.5, 0.5]}}]}])";
        auto* spot = engine::BuildObjects(engine::Json::parse(json), options).front()->GetComponent<BasicResourceObjectCollector>();
        spots.push_back(spot);
        for (int p = 0; p < kPayersPerSpot; ++p) {
            engine::GameObject& payer = engine::GameObject::Create("Bench Payer");
            payer.transform().SetPosition(spot->transform().position() + glm::vec3(p * 2.0f - 1.0f, 0, -1.5f));
            payer.AddComponent<BasicResourceObjectSource>();
            spot->OnObjectEnter(&payer);
        }
    }
    return spots;
}

void BM_MainRoadPayingFrame(benchmark::State& state) {
    RegisterGameTypes();
    Level level;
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
    std::vector<BasicResourceObjectCollector*> spots = AddPayingSpots();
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
