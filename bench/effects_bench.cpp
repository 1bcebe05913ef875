// Cost of a frame with 500 pooled floating texts in flight (a rise joined
// with a fade, each effect counting its lifetime down and going back to its
// pool), per effect, beside the same work done in a bare loop.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/AssetProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayableTextFadeAway.h"

namespace {

// Both sides advance by this step, the engine through Step and the plain loop through StepPlain.
// An effect lives one second, so about 60 frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEffects = 500;

// Serves the scene from memory. The maps own what they hold, so the references handed out stay
// valid only while the entry stays in its map. A path that was not registered makes at() throw
// std::out_of_range.
class BenchAssets : public engine::AssetProvider {
public:
    engine::DataAsset& LoadAsset(std::string_view path) override { return *assets.at(std::string(path)); }
    const engine::Template& LoadTemplate(std::string_view path) override { return *templates.at(std::string(path)); }
    std::map<std::string, std::unique_ptr<engine::DataAsset>> assets;
    std::map<std::string, std::unique_ptr<engine::Template>> templates;
};

// The plain way: a struct per effect, eased and written to its transform.
struct PlainEffect {
    engine::Transform* target;
    float startY;
    float time;
    float alpha;
};

void StepPlain(std::vector<PlainEffect>& effects) {
    for (PlainEffect& e : effects) {
        e.time += kFrame;
        if (e.time >= 1.0f) e.time = 0;  // back to the pool and out again
        // With e.time at 0.25 the linear ease gives p = 0.25: y is startY + 0.25 and alpha 0.75.
        // Working from startY each time keeps rounding errors from adding up over the frames.
        const float p = engine::EaseValue(engine::Ease::Linear, e.time);
        glm::vec3 pos = e.target->position();
        pos.y = e.startY + p;
        e.target->SetPosition(pos);
        e.alpha = 1 - p;
    }
}

void BM_PooledEffectsFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RegisterGameTypes();
    engine::Engine engine;
    BenchAssets assets;
    engine.world().SetAssetProvider(&assets);
    const std::string path = "templates/plus.json";
    assets.templates[path] = std::make_unique<engine::Template>(path, engine::Json::parse(R"({"id": "t", "name": "Plus",
        "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"_text": "+1"}},
        {"type": "PlayableTextFadeAway", "fields": {"_text": {"ref": "t/Text"}, "_lifeTime": 1, "_duration": 1}}]})"));
    auto db = std::make_unique<PlayablePooledObjectDatabase>();
    // The entry keeps a bare pointer to the template, so the template must be in its map before
    // this line.
    db->Entries().push_back({"plus", assets.templates[path].get(), kEffects, 1000});
    assets.assets["effects.json"] = std::move(db);
    engine::BuildOptions options;
    options.file = "bench scene";
    engine::BuildObjects(engine::Json::parse(R"([{"id": "m", "name": "Effects", "components": [
        {"type": "PlayableManager", "fields": {"_objectPoolDatabase": {"asset": "effects.json"}}}]}])"),
                         options);
    engine::Tween::SetCapacity(1024, 1024);

    // Spread over a second, so effects go back and come out again every frame.
    std::vector<PlainEffect> plain;
    for (int i = 0; i < kEffects; ++i) {
        auto* text = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus");
        text->Play({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)}, "+1");
        engine::Transform& p = engine::GameObject::Create("plain").transform();
        // Start times are 1/500 s apart: effect 250 begins at 0.5, half way through its life.
        plain.push_back({&p, 0, static_cast<float>(i) / kEffects, 1});
    }
    int frame = 0;
    // 500 effects of one second end at 500 / 60 = 8.33 a frame. Whole division gives 8, and one
    // more every third frame makes 25 in three frames, or 500 in 60.
    auto replay = [&] {
        // Keep 500 in flight: as many come out as went back this frame.
        const int due = kEffects / 60 + (frame++ % 3 == 0 ? 1 : 0);
        for (int i = 0; i < due; ++i)
            if (auto* text = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus"))
                text->Play({static_cast<float>(i), 0, 0}, "+2");
    };
    // Two seconds of play. The first 500 texts start together and run out together after one
    // second; by the end the ones in flight are those replay let out, spread over the frames.
    for (int i = 0; i < 120; ++i) {
        engine.Step(kFrame);
        replay();
    }
    Clock::duration effectTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Step(kFrame);
        replay();
        const auto t1 = Clock::now();
        // The plain loop runs with the library's timer paused, so the reported time covers the
        // engine side alone. The ratio comes from the two local sums.
        state.PauseTiming();
        StepPlain(plain);
        benchmark::ClobberMemory();
        plainTime += Clock::now() - t1;
        effectTime += t1 - t0;
        state.ResumeTiming();
    }
    // Both totals are divided by the nominal 500, not by the pool's own count, which in_flight
    // reports for comparison.
    const double steps = static_cast<double>(state.iterations()) * kEffects;
    const double effectNs = std::chrono::duration<double, std::nano>(effectTime).count() / steps;
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / steps;
    state.counters["in_flight"] = static_cast<double>(PlayableManager::GetPool("plus")->pool().CountActive());
    state.counters["ns_per_effect"] = effectNs;
    state.counters["baseline_ns"] = plainNs;
    state.counters["ratio"] = effectNs / plainNs;
}
BENCHMARK(BM_PooledEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
