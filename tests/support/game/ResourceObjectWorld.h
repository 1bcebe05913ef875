/*
 * Each test gets its templates and resources written to the temporary folder, loaded through the
 * base fixture's asset database and set to zero before the save objects and the pool are built.
 * The base fixture supplies the store, the folder and the world, while this class adds level
 * content on top. Tests build further objects with Build or Payer, advance time with the step
 * helpers, and read what was stored with SavedLevelValue. Both step helpers use the same frame
 * length as the fixed time step.
 */
#pragma once
// A save system (current level: database 1) with coins and wood written as
// asset files, a resource object pool over both, and a payer carrying the
// wallet's object source: what build sites, pay spots and pickers need.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resourceobjects/ResourceObjectSource.h"
#include "player/resources/Resource.h"
#include "tests/support/game/SaveFixture.h"

namespace resource_testing {

class ResourceObjectWorld : public save_testing::SaveFixture {
protected:
    // Frame and fixed step are equal, so 50 frames make one second. Changing only one of them
    // would break the match between frames and fixed steps.
    static constexpr float kFrame = 0.02f;  // one fixed step per frame

    ResourceObjectWorld() {
        RegisterGameTypes();
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        engine::Time::SetFixedDeltaTime(kFrame);
        // The files go to disk before anything loads them: each resource names the look template,
        // and the pool names the resource object template.
        Write("templates/look.json", R"({"name": "Look"})");
        // The collider field refers to "ro", the template's own id, so the object points at the
        // collider it carries itself.
        Write("templates/resourceobject.json", R"({"id": "ro", "name": "Resource Object", "layer": 11, "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.25}},
            {"type": "ResourceObject", "fields": {"_collider": {"ref": "ro"}}}]})");
        for (const char* id : {"coins", "wood"})
            Write(std::string("assets/") + id + ".json",
                  std::string(R"({"type": "Resource", "fields": {"_id": ")") + id +
                      R"(", "_template": {"template": "templates/look.json"}}})");
        // These pointers refer to assets owned by the base fixture's database, which is destroyed
        // after this class, so they hold for the whole test.
        coins = &_assets->Load<Resource>("assets/coins.json");
        wood = &_assets->Load<Resource>("assets/wood.json");
        coins->InitializeValue(0);
        wood->InitializeValue(0);
        CreateSaveObjects();
        // Index 1 is "level1" in the base fixture's id list, the same entry SavedLevelValue reads.
        // The base constructor had set index 0.
        SaveManager::SetDefaultDatabase(1);
        Build(R"([{"name": "Resource Pool", "position": [0, -50, 0], "components": [{"type": "ResourceObjectPool",
            "fields": {"_pooledObject": {"template": "templates/resourceobject.json"},
                       "_keys": [{"asset": "assets/coins.json"}, {"asset": "assets/wood.json"}]}}]}])");
    }

    void Write(const std::string& path, const std::string& json) {
        // An output stream does not create folders, so the parents come first. The temporary
        // stream closes at the end of its statement, so the text is complete before a later load.
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << json;
    }
    std::vector<engine::GameObject*> BuildAll(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        // Components are built by execution order instead of the order in which the JSON lists
        // them.
        options.byExecutionOrder = true;
        return engine::BuildObjects(engine::Json::parse(json), options);
    }
    // Returns the first root only, so the array must hold at least one object.
    engine::GameObject& Build(const std::string& json) { return *BuildAll(json).front(); }

    // A payer with the wallet's source, at `x` on the ground.
    BasicResourceObjectSource& Payer(float x = 0) {
        engine::GameObject& go = Build(R"([{"name": "Payer", "components": [
            {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "BasicResourceObjectSource"}]}])");
        // The capsule is 1.8 high with its centre at 0.9, so it spans 0 to 1.8 above the object's
        // origin and a y of 0 puts its foot on the ground.
        go.transform().SetPosition({x, 0, 0});
        return *go.GetComponent<BasicResourceObjectSource>();
    }

    // The level database's saved value under `key` after a save cycle.
    engine::Json SavedLevelValue(const std::string& key) {
        // Forces the save first, so values still held in memory reach the store before it is read.
        SaveManager::ForceSave();
        const auto text = store().GetString(Key("level1"));
        // Null means either that the database was never written or that it lacks the key; callers
        // can't tell the two apart.
        if (!text) return nullptr;
        const engine::Json level = engine::Json::parse(*text);
        return level.contains(key) ? level[key] : engine::Json();
    }

    void Step(int frames = 1) { tw.Step(frames, kFrame); }
    void StepSeconds(double seconds) { tw.StepSeconds(seconds, kFrame); }

    Resource* coins = nullptr;
    Resource* wood = nullptr;
};

}  // namespace resource_testing
