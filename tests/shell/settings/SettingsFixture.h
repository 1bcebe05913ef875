/*
 * Prepares a settings database with chosen defaults and, if wanted, the save of an earlier run.
 * SetDefaults and StoreEarlierRun come first, then CreateSettings builds the save objects and the
 * database over both. Saved reads the store and not the live database, so it shows a change once
 * it has been written.
 */
#pragma once
// A save system on its own store with a settings store over a few defaults.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjectBuilder.h"
#include "game/GameTypes.h"
#include "shell/settings/SettingsDatabase.h"
#include "tests/support/game/SaveFixture.h"

namespace settings_testing {

class SettingsFixture : public save_testing::SaveFixture {
protected:
    using Defaults = std::vector<std::pair<std::string, std::string>>;

    SettingsFixture() { RegisterGameTypes(); }

    // Defaults in one asset per list, gathered by one holder.
    void SetDefaults(const std::vector<Defaults>& assets) {
        auto holder = std::make_unique<SettingsDefaultValuesAssetListHolder>();
        int i = 0;
        for (const Defaults& defaults : assets) {
            auto asset = std::make_unique<SettingsDefaultValuesAsset>();
            for (const auto& [key, value] : defaults) asset->Strings.push_back({key, value});
            const std::string path = "assets/settings/Defaults" + std::to_string(i++) + ".json";
            asset->SetAssetPath(path);
            // The holder keeps a plain pointer, taken before the move; _assets owns the asset.
            holder->SettingsDefaultValuesAssetList.push_back(asset.get());
            _assets->Add(path, std::move(asset));
        }
        _holder = holder.get();
        _assets->Add("assets/settings/DefaultsList.json", std::move(holder));
    }

    // The saved settings of an earlier run, in the global database.
    void StoreEarlierRun(const engine::Json& settings) {
        engine::Json global = engine::Json::object();
        // The same key that CreateSettings gives to Setup; under another one the database would
        // not find these values.
        global["settings"] = settings;
        store().SetString(Key("global"), global.dump(2));
        store().Flush();
    }

    SettingsDatabase& CreateSettings(bool autoSave = false) {
        CreateSaveObjects(autoSave);
        engine::GameObject& go = engine::GameObject::Create("Settings");
        // Inactive until Setup has run, so the database doesn't start without its key and
        // defaults.
        go.SetActive(false);
        auto& settings = go.AddComponent<SettingsDatabase>();
        settings.Setup(0, "settings", _holder);
        go.SetActive(true);
        return settings;
    }

    engine::Json Saved() {
        auto text = store().GetString(Key("global"));
        // A null Json means that nothing has been saved yet.
        return text ? engine::Json::parse(*text)["settings"] : engine::Json();
    }

    // Owned by _assets and null until SetDefaults is called; a second call points it at the newer
    // holder.
    SettingsDefaultValuesAssetListHolder* _holder = nullptr;
};

}  // namespace settings_testing
