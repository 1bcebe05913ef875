#pragma once
// A save system, an unlockable database written as a file from a compact
// table, and the level objects built in execution order, as a level load
// would; Restart() runs them again on the stored save.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/SceneLoaders.h"
#include "tests/support/game/SaveFixture.h"
#include "world/WorldTypes.h"
#include "world/unlockables/UnlockableManager.h"

namespace unlock_testing {

struct Entry {
    std::string guid;
    std::vector<std::vector<std::string>> dependencies = {};
    bool unlockedByDefault = false;
    std::string name = {};
};

class UnlockFixture : public save_testing::SaveFixture {
protected:
    UnlockFixture() { RegisterWorldTypes(); }
    ~UnlockFixture() override {
        UnlockableManager::ObjectUnlocked.Clear();
        UnlockableManager::ObjectUnlockedArgs.Clear();
    }

    // A new path per changed design: assets are loaded once per run.
    void WriteDatabase(const std::vector<Entry>& entries, std::string path = "assets/unlockables.json") {
        engine::Json list = engine::Json::array();
        for (const Entry& e : entries) {
            engine::Json groups = engine::Json::array();
            for (const auto& group : e.dependencies) {
                engine::Json ids = engine::Json::array();
                for (const auto& id : group) ids.push_back({{"Id", id}});
                groups.push_back({{"UnlockableIds", ids}});
            }
            list.push_back({{"Name", e.name.empty() ? e.guid : e.name}, {"Guid", e.guid},
                            {"UnlockedByDefault", e.unlockedByDefault}, {"EventGroupId", "group"},
                            {"Dependencies", groups}});
        }
        _databasePath = path;
        std::filesystem::create_directories(dir.path() / "assets");
        std::ofstream(dir.path() / path)
            << engine::Json{{"type", "UnlockableDatabase"}, {"fields", {{"_unlockables", list}}}}.dump();
    }

    // The save objects (once), then the manager, the loader and `objects`.
    void BuildLevel(engine::Json objects = engine::Json::array()) {
        if (!SaveManager::HasInstance()) CreateSaveObjects();
        _levelObjects = objects;
        engine::Json manager = engine::Json::parse(R"({"id": "manager", "name": "manager", "components": [
            {"type": "UnlockableManager", "fields": {"_unlockableDatabase": null}}, {"type": "SceneObjectsLoader"}]})");
        manager["components"][0]["fields"]["_unlockableDatabase"] = {{"asset", _databasePath}};
        objects.push_back(manager);
        engine::BuildOptions options;
        options.file = "level";
        options.byExecutionOrder = true;
        _roots = engine::BuildObjects(objects, options);
    }

    // Saves, ends the run and starts again on the stored save with the same level.
    void Restart() {
        SaveManager::ForceSave();
        tw.world().Shutdown();
        OpenStore();
        CreateSaveObjects();
        BuildLevel(_levelObjects);
    }

    // A root object of the level by name, active or not.
    engine::GameObject& Object(std::string_view name) {
        for (engine::GameObject* root : _roots)
            if (root->name() == name) return *root;
        throw std::runtime_error("no object " + std::string(name));
    }

    engine::Json Saved() {
        SaveManager::ForceSave();
        return engine::Json::parse(*store().GetString(Key("global")))[UnlockableManager::_saveSystemKey];
    }

    std::string _databasePath = "assets/unlockables.json";
    engine::Json _levelObjects;
    std::vector<engine::GameObject*> _roots;
};

}  // namespace unlock_testing
