#include "engine/platform/PreferenceStore.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& SharedSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// One prepared statement, finalized on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _rc == SQLITE_OK; }
    sqlite3_stmt* get() const { return _stmt; }
    void Bind(int index, std::string_view text) {
        if (_rc == SQLITE_OK)
            _rc = sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return _rc == SQLITE_OK ? sqlite3_step(_stmt) : _rc; }
    void Reset() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);

    auto fail = [this](const std::string& reason) {
        std::string message = fmt::format("Could not open preference store {}: {}", _file.string(), reason);
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw std::runtime_error(message);
    };
    if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(_db ? sqlite3_errmsg(_db) : "out of memory");
    sqlite3_busy_timeout(_db, 2000);
    // WAL with FULL sync: a commit is on disk when Flush returns, and a crash
    // mid-commit leaves the previous state readable.
    if (!Exec(_db, "PRAGMA journal_mode=WAL") || !Exec(_db, "PRAGMA synchronous=FULL") ||
        !Exec(_db, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value TEXT)"))
        fail(sqlite3_errmsg(_db));
}

PreferenceStore::~PreferenceStore() { sqlite3_close_v2(_db); }

std::filesystem::path PreferenceStore::DefaultDirectory() {
    std::filesystem::path dir;
    if (const char* own = std::getenv("TYCOON_DATA_DIR"); own && *own) dir = own;
    else dir = AppInfo::DataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Warning(fmt::format("Could not create the data directory {}: {}", dir.string(), ec.message()));
    return dir;
}

PreferenceStore& PreferenceStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<PreferenceStore>(DefaultFile());
    return *slot;
}

void PreferenceStore::SetShared(std::unique_ptr<PreferenceStore> store) { SharedSlot() = std::move(store); }

bool PreferenceStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    if (auto it = _pending.find(key); it != _pending.end()) return it->second;
    if (_deleteAll) return std::nullopt;
    Statement select(_db, "SELECT value FROM preferences WHERE key = ?1");
    select.Bind(1, key);
    int rc = select.Step();
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (text == nullptr) return std::string();
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    }
    if (rc != SQLITE_DONE)
        Log::Error(fmt::format("Could not read \"{}\" from preference store {}: {}", key, _file.string(),
                               sqlite3_errmsg(_db)));
    return std::nullopt;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto value = GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _pending.insert_or_assign(std::string(key), std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) { _pending.insert_or_assign(std::string(key), std::nullopt); }

void PreferenceStore::DeleteAll() {
    _pending.clear();
    _deleteAll = true;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) return true;
    auto fail = [this](std::string_view reason) {
        Log::Error(fmt::format("Could not write preference store {}: {}; {} change(s) kept for the next flush",
                               _file.string(), reason, _pending.size() + (_deleteAll ? 1 : 0)));
        return false;
    };
    if (_writeFault) return fail("simulated write fault");

    if (!Exec(_db, "BEGIN IMMEDIATE")) return fail(sqlite3_errmsg(_db));
    auto rollback = [&]() {
        std::string reason = sqlite3_errmsg(_db);
        Exec(_db, "ROLLBACK");
        return fail(reason);
    };
    if (_deleteAll && !Exec(_db, "DELETE FROM preferences")) return rollback();
    {
        Statement upsert(_db,
                         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
        if (!upsert.ok() || !remove.ok()) return rollback();
        for (const auto& [key, value] : _pending) {
            Statement& statement = value ? upsert : remove;
            statement.Bind(1, key);
            if (value) statement.Bind(2, *value);
            int rc = statement.Step();
            statement.Reset();
            if (rc != SQLITE_DONE) return rollback();
        }
    }
    if (!Exec(_db, "COMMIT")) return rollback();
    _pending.clear();
    _deleteAll = false;
    return true;
}

}  // namespace engine
