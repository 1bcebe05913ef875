#pragma once
// Level 1 loaded headless for a benchmark, with a save of its own in a
// temporary folder, and the main road's busiest case: pay spots each with
// two payers taking at once, a coin flying for a second every 0.09 s.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/resources/Resource.h"

namespace bench_support {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelOne {
    std::filesystem::path data;
    engine::Engine engine;
    Resource* coins = nullptr;

    // With `copyContent` the level reads a copy of the content, so what it
    // writes there (a new nav bake) stays out of the repository.
    explicit LevelOne(const std::string& name, bool copyContent = false)
        : data(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(data);
        std::filesystem::path content = TYCOON_CONTENT;
        if (copyContent) {
            std::filesystem::copy(content, data / "content", std::filesystem::copy_options::recursive);
            content = data / "content";
        }
        engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(data / "preferences.db"));
        auto& scenes = engine.Module<engine::SceneManager>();
        scenes.Initialize(std::make_unique<engine::AssetDatabase>(content));
        scenes.LoadScene(0);
        for (int i = 0; i < 1200; ++i) {
            engine.Step(kFrame);
            engine::Scene* scene = engine.world().activeScene();
            if (scene && scene->name() == "S_Level_1" && i > 120) break;
        }
        for (Resource* r : scenes.assets().LoadedOfType<Resource>())
            if (r->Id() == "coins") coins = r;
    }
    ~LevelOne() { std::filesystem::remove_all(data); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

// `count` spots in rows of ten south of the play area, two payers standing in each.
inline std::vector<BasicResourceObjectCollector*> AddPayingSpots(int count) {
    std::vector<BasicResourceObjectCollector*> spots;
    engine::BuildOptions options;
    options.file = "bench pay spots";
    for (int s = 0; s < count; ++s) {
        const std::string json = R"([{"name": "Bench Spot", "position": [)" + std::to_string(s % 10 * 3 - 15) +
                                 ", 0, " + std::to_string(-20 - s / 10 * 3) + R"(], "components": [
            {"type": "BasicResourceObjectCollector", "fields": {"_resource": {"asset": "assets/resources/Coins.json"},
              "_neededValue": {"_value": 2000000000}, "_collectDelayPerSource": 0, "_collectIntervalPerSource": 0.09, "_duration": 1,
              "_rotationDuration": 1, "_endRotation": [0, 720, 0], "_downscale": true, "_scale": [0.5, 0.5, 0.5]}}]}])";
        auto* spot = engine::BuildObjects(engine::Json::parse(json), options).front()->GetComponent<BasicResourceObjectCollector>();
        spots.push_back(spot);
        for (int p = 0; p < 2; ++p) {
            engine::GameObject& payer = engine::GameObject::Create("Bench Payer");
            payer.transform().SetPosition(spot->transform().position() + glm::vec3(static_cast<float>(p) * 2.0f - 1.0f, 0, -1.5f));
            payer.AddComponent<BasicResourceObjectSource>();
            spot->OnObjectEnter(&payer);
        }
    }
    return spots;
}

}  // namespace bench_support
