/*
 * The constructor opens the store, resets the static save settings, adds the list of database ids
 * to the assets and gives those assets to the world. A test may then seed the store before it
 * calls CreateSaveObjects, which builds the handler and the manager from JSON. Calling OpenStore
 * again replaces the shared store with one on the same file, which lets a test check what survives
 * a restart.
 */
#pragma once
// A save system on a preference store of its own in a temporary folder, with
// no content: the test builds the save objects it needs.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/save/DatabaseIdsSO.h"
#include "core/save/InternalSaveHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/GameBoot.h"

namespace save_testing {

class SaveFixture : public testing::Test {
protected:
    SaveFixture() {
        RegisterCoreToolkitTypes();
        OpenStore();
        // The default database and the held flag are static, so they are set for each test rather
        // than inherited from the one before.
        SaveSystem::Internal::InternalSaveHandler::SetDefaultDatabase(0);
        SaveManager::SetCyclesHeld(false);
        auto ids = std::make_unique<DatabaseIdsSO>();
        // The position in this list is the database index: 0 is global, 1 is level1 and 2 is
        // level2.
        ids->SetIds({"global", "level1", "level2"});
        _assets->Add("assets/ids.json", std::move(ids));
        tw.world().SetAssetProvider(_assets.get());
    }
    ~SaveFixture() override {
        // The destructor body runs before the members are destroyed, so the shared store is
        // dropped while its folder member still exists.
        engine::PreferenceStore::SetShared(nullptr);
    }

    // (Re)opens the store file, as a new run of the game would.
    void OpenStore() { engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(dir / "prefs.db")); }
    engine::PreferenceStore& store() { return engine::PreferenceStore::Shared(); }
    static std::string Key(const char* id) { return testing_support::SaveKey(id); }

    engine::GameObject& CreateSaveObjects(bool autoSave = false) {
        engine::BuildOptions options;
        options.file = "test";
        engine::Json objects = engine::Json::parse(R"([{"name": "Save", "components": [
            {"type": "InternalSaveHandler", "fields": {"_databaseIds": {"asset": "assets/ids.json"}}},
            {"type": "SaveManager", "fields": {"_autoSave": false}}]}])");
        // Patches the second component, so SaveManager must stay at index 1 in the JSON above.
        objects[0]["components"][1]["fields"]["_autoSave"] = autoSave;
        return *engine::BuildObjects(objects, options).front();
    }

    // Member order matters: the asset database needs the folder's path, and the world, declared
    // last, is destroyed before the assets it uses.
    testing_support::TempFolder dir{"save"};
    std::unique_ptr<engine::AssetDatabase> _assets = std::make_unique<engine::AssetDatabase>(dir.path());
    testing_support::TestWorld tw;
};

}  // namespace save_testing
