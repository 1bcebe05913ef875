#pragma once
// A save system, coin and wood resources, their object pool and helpers that
// build resource stacks as a level file would; Restart() builds the same
// objects again on the stored save, as the next run of the game would.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ResourceStacks.h"
#include "tests/support/game/SaveFixture.h"

namespace resource_stacks_test {

class ResourceStackFixture : public save_testing::SaveFixture {
protected:
    ResourceStackFixture() {
        RegisterGameTypes();
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        for (const char* id : {"coins", "wood"}) {
            auto resource = std::make_unique<Resource>();
            resource->SetId(id);
            _assets->Add(std::string("assets/") + id + ".json", std::move(resource));
        }
        std::filesystem::create_directories(dir.path() / "templates");
        std::ofstream(dir.path() / "templates/coin.json") << R"({"name": "Coin", "components": [{"type": "ResourceObject"}]})";
    }

    Resource* coins() { return &static_cast<Resource&>(_assets->LoadAsset("assets/coins.json")); }
    Resource* wood() { return &static_cast<Resource&>(_assets->LoadAsset("assets/wood.json")); }

    // Straight half-second flights.
    static std::string Flight() { return R"("_receiveAnimationSettings": {"TravelType": 1, "Duration": 0.5, "RotationDuration": 0.5})"; }

    // The save objects (once), the pool, then `objects`.
    std::vector<engine::GameObject*> BuildLevel(const std::string& objects) {
        if (!SaveManager::HasInstance()) CreateSaveObjects();
        _level = objects;
        engine::Json all = engine::Json::parse(R"([{"name": "Pool", "components": [{"type": "ResourceObjectPool", "fields": {
            "_pooledObject": {"template": "templates/coin.json"},
            "_keys": [{"asset": "assets/coins.json"}, {"asset": "assets/wood.json"}]}}]}])");
        for (auto& object : engine::Json::parse(objects)) all.push_back(object);
        engine::BuildOptions options;
        options.file = "level";
        options.byExecutionOrder = true;
        return engine::BuildObjects(all, options);
    }

    void Restart() {
        SaveManager::ForceSave();
        tw.world().Shutdown();
        OpenStore();
        CreateSaveObjects();
        BuildLevel(_level);
    }

    ResourceObject* Coin(int value) { return ResourceObjectPool::Get(coins(), value, {0, 3, 0}); }
    static std::vector<int> Values(const ObjectStackBase<ResourceObject>& stack) {
        std::vector<int> values;
        for (const ResourceObject* o : stack.GetObjectList()) values.push_back(o->Value());
        return values;
    }
    template <class T> static T& Find() { return *engine::FindObjectsOfType<T>().front(); }

    // The stored level database (the default one here), or null.
    engine::Json Stored() {
        const auto text = store().GetString(Key("global"));
        return text ? engine::Json::parse(*text) : engine::Json();
    }

private:
    std::string _level;
};

}  // namespace resource_stacks_test
