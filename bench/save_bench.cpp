// Cost of one save cycle over three databases of 500 keys each, beside the
// plainest way to store the same bytes: one raw SQLite transaction of the
// same rows on a file with the same settings.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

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

// Changing this alters both the seeding loop and the every-key upload handler, so stored text and
// written rows grow with it.
constexpr int kKeys = 500;
constexpr int kDatabases = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The same rows written the plainest way, on a file of its own.
class RawTransaction {
public:
    explicit RawTransaction(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &_db);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value TEXT)", nullptr,
                     nullptr, nullptr);
        // Prepared once, after the table exists, because SQLite looks up the table while compiling
        // the statement. The conflict clause lets Write send the same keys repeatedly: the second
        // write of a key replaces its value where a plain INSERT would fail on the primary key.
        sqlite3_prepare_v2(_db,
                           "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr);
    }
    ~RawTransaction() {
        // The statement must go first: sqlite3_close refuses to close a connection that still has
        // an unfinalized statement.
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    void Write(const std::vector<std::pair<std::string, std::string>>& rows) {
        // One transaction around all rows means one commit, and so one sync under
        // synchronous=FULL, instead of one per row.
        sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : rows) {
            // SQLITE_STATIC makes SQLite keep the caller's pointer without copying, so rows must
            // stay unchanged until the step is done. The next row rebinds both parameters before
            // they are read again.
            sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_step(_upsert);
            // A stepped statement rejects new bindings until it is reset.
            sqlite3_reset(_upsert);
        }
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

const char* const kIds[kDatabases] = {"global", "level1", "level2"};

struct SaveBenchWorld {
    // The process id keeps concurrent runs in separate folders. Declared first because assets is
    // initialized from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tycoon-save-bench-" + std::to_string(getpid()));
    engine::Engine engine;
    engine::AssetDatabase assets{dir};

    SaveBenchWorld() {
        std::filesystem::create_directories(dir);
        // Installed before the components are built, so the bench's saves land in the temporary
        // folder.
        engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(dir / "prefs.db"));
        // The JSON below names its components by string and refers to the asset "ids", so type
        // registration, the asset and its provider all have to be in place before BuildObjects.
        RegisterCoreToolkitTypes();
        auto ids = std::make_unique<DatabaseIdsSO>();
        ids->SetIds({kIds[0], kIds[1], kIds[2]});
        assets.Add("ids", std::move(ids));
        engine.world().SetAssetProvider(&assets);
        engine::BuildOptions options;
        engine::BuildObjects(engine::Json::parse(R"([{"components": [
            {"type": "InternalSaveHandler", "fields": {"_databaseIds": {"asset": "ids"}}},
            {"type": "SaveManager"}]}])"),
                             options);
        // Seeds 1500 values, the same 500 keys in each database: key_7 starts at 3.5 and key_499
        // at 249.5.
        for (int db = 0; db < kDatabases; ++db)
            for (int k = 0; k < kKeys; ++k) SaveManager::Upload("key_" + std::to_string(k), k * 0.5f, db);
        SaveManager::ForceSave();
    }
    // The stored rows as the last cycle left them.
    std::vector<std::pair<std::string, std::string>> StoredRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const char* id : kIds) {
            // A database is stored as one text under its path, so this gives three rows, not 1500.
            // A path with nothing stored gives an empty text.
            std::string key = SaveSystem::Internal::InternalSaveHandler::GetDatabasePath(id);
            rows.emplace_back(key, engine::PreferenceStore::Shared().GetString(key, ""));
        }
        return rows;
    }
    ~SaveBenchWorld() {
        // The world shuts down while the store and assets still exist. The store is then released
        // before its folder is deleted.
        engine.world().Shutdown();
        engine::PreferenceStore::SetShared(nullptr);
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveCycleOneKeyChanged(benchmark::State& state) {
    SaveBenchWorld world;
    int value = 0;
    // Incrementing gives key_7 of database 1 a different number on each call, so the upload is a
    // real change.
    auto handle = SaveManager::AddOnUpload([&] { SaveManager::Upload("key_7", ++value, 1); });
    for (auto _ : state) SaveManager::ForceSave();
    // The handler captures a local by reference and must not outlive this function.
    SaveManager::RemoveOnUpload(handle);
}
BENCHMARK(BM_SaveCycleOneKeyChanged)->Unit(benchmark::kMicrosecond);

// Every key of every database changed: the cycle and, in the same loop so
// both see the same disk, the raw transaction of the rows it wrote.
void BM_SaveCycleEveryKeyChanged(benchmark::State& state) {
    SaveBenchWorld world;
    // Key strings are built up front to keep their construction out of the timed cycles.
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("key_" + std::to_string(k));
    int value = 0;
    auto handle = SaveManager::AddOnUpload([&] {
        ++value;
        for (int db = 0; db < kDatabases; ++db)
            for (const std::string& key : keys) SaveManager::Upload(key, value, db);
    });
    // An untimed cycle and raw write come first, so the raw rows already exist and the loop
    // measures updates, not first inserts.
    SaveManager::ForceSave();
    // Declared after world, so it is destroyed first and its file is closed before the folder is
    // removed.
    RawTransaction raw(world.dir / "raw.db");
    auto rows = world.StoredRows();
    raw.Write(rows);
    double cycle = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        SaveManager::ForceSave();
        const double seconds = Seconds(start);
        cycle += seconds;
        // With UseManualTime only this value counts as iteration time; the raw write below stays
        // out of it.
        state.SetIterationTime(seconds);
        // The very text the cycle wrote: unchanged bytes would let SQLite skip the write.
        rows = world.StoredRows();
        start = Clock::now();
        raw.Write(rows);
        baseline += Seconds(start);
    }
    SaveManager::RemoveOnUpload(handle);
    const double n = static_cast<double>(state.iterations());
    // Mean seconds per iteration, in microseconds: 0.3 s over 100 iterations gives 3000.
    state.counters["cycle_us"] = cycle / n * 1e6;
    state.counters["baseline_us"] = baseline / n * 1e6;
    state.counters["ratio"] = baseline > 0 ? cycle / baseline : 0;
    // Counts the value text of the last iteration's rows only, without their keys.
    size_t bytes = 0;
    for (const auto& [key, text] : rows) bytes += text.size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveCycleEveryKeyChanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
