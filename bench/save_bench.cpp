// Cost of one save cycle over three databases of 500 keys each.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/CoreTypes.h"
#include "core/save/DatabaseIdsSO.h"
#include "core/save/SaveManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PreferenceStore.h"

namespace {

constexpr int kKeys = 500;
constexpr int kDatabases = 3;

struct SaveBenchWorld {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tycoon-save-bench-" + std::to_string(getpid()));
    engine::Engine engine;
    engine::AssetDatabase assets{dir};

    SaveBenchWorld() {
        std::filesystem::create_directories(dir);
        engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(dir / "prefs.db"));
        RegisterCoreToolkitTypes();
        auto ids = std::make_unique<DatabaseIdsSO>();
        ids->SetIds({"global", "level1", "level2"});
        assets.Add("ids", std::move(ids));
        engine.world().SetAssetProvider(&assets);
        engine::BuildOptions options;
        engine::BuildObjects(engine::Json::parse(R"([{"components": [
            {"type": "InternalSaveHandler", "fields": {"_databaseIds": {"asset": "ids"}}},
            {"type": "SaveManager"}]}])"),
                             options);
        for (int db = 0; db < kDatabases; ++db)
            for (int k = 0; k < kKeys; ++k) SaveManager::Upload("key_" + std::to_string(k), k * 0.5f, db);
        SaveManager::ForceSave();
    }
    ~SaveBenchWorld() {
        engine.world().Shutdown();
        engine::PreferenceStore::SetShared(nullptr);
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveCycleOneKeyChanged(benchmark::State& state) {
    SaveBenchWorld world;
    int value = 0;
    auto handle = SaveManager::AddOnUpload([&] { SaveManager::Upload("key_7", ++value, 1); });
    for (auto _ : state) SaveManager::ForceSave();
    SaveManager::RemoveOnUpload(handle);
}
BENCHMARK(BM_SaveCycleOneKeyChanged)->Unit(benchmark::kMicrosecond);

void BM_SaveCycleEveryKeyChanged(benchmark::State& state) {
    SaveBenchWorld world;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("key_" + std::to_string(k));
    int value = 0;
    auto handle = SaveManager::AddOnUpload([&] {
        ++value;
        for (int db = 0; db < kDatabases; ++db)
            for (const std::string& key : keys) SaveManager::Upload(key, value, db);
    });
    for (auto _ : state) SaveManager::ForceSave();
    SaveManager::RemoveOnUpload(handle);
}
BENCHMARK(BM_SaveCycleEveryKeyChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
