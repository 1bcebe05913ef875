/*
 * Keeps text preferences in a SQLite table, with an in-memory layer of unsaved changes on top.
 * Opening checks the database and, if it is damaged, moves it aside and tries once more with a new
 * one. Sets and deletes touch memory alone, and reads look there before querying the table. The
 * flush methods pass pending changes to Commit, which writes them in one transaction, and drop
 * them from memory only after it succeeds.
 */
#include "engine/platform/PreferenceStore.h"

#include <cstdlib>
#include <ctime>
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
    // A failed prepare leaves the statement null and its code in _rc. Bind and Step then do
    // nothing but keep or return that code, so callers can check once, after Step.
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
    // An error here is not reported at once; if the folder is really unusable, opening the file
    // fails and gives the reason.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);

    std::optional<OpenFailure> failure = OpenAndCheck();
    if (failure && failure->damaged) {
        // The player's game must start: the damaged file is kept beside for
        // rescue and play goes on with a fresh store.
        const std::string reason = failure->reason;
        MoveAside();
        if (_movedAside.empty()) {
            // The damaged file could not be moved, so it is left where it is and the first failure
            // is thrown below.
            failure->damaged = false;
        } else {
            Log::Error(fmt::format("Preference store {} is damaged ({}); it was moved to {} and a new store opened",
                                   _file.string(), reason, _movedAside.string()));
            // Only one retry is made: if the new file fails as well, the constructor throws.
            failure = OpenAndCheck();
        }
    }
    if (failure) throw std::runtime_error(fmt::format("Could not open preference store {}: {}", _file.string(), failure->reason));
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::OpenAndCheck() {
    auto fail = [this](int rc) {
        // The message is copied before Close, since it belongs to the connection. Only "not a
        // database" and "corrupt" count as damage; a locked or unwritable file must not be moved
        // aside.
        OpenFailure failure{_db ? sqlite3_errmsg(_db) : "out of memory", rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT};
        Close();
        return failure;
    };
    int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    // WAL with FULL sync: a commit is on disk when Flush returns, and a crash
    // mid-commit leaves the previous state readable.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value TEXT)"})
        if ((rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // A truncated file or a damaged page opens without complaint; the check finds it.
    Statement check(_db, "PRAGMA quick_check");
    rc = check.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // A healthy database answers with the single row "ok"; other text describes the first problem
    // found.
    if (!verdict || std::string_view(verdict) != "ok") {
        OpenFailure failure{std::string("integrity check: ") + (verdict ? verdict : "no answer"), true};
        Close();
        return failure;
    }
    return std::nullopt;
}

// Pending changes are not written here, so the owner must flush before destroying the store.
PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
    // The failure paths of OpenAndCheck close while its check statement still exists. This variant
    // allows that and releases the connection once the statement is finalized, which happens
    // before MoveAside runs.
    sqlite3_close_v2(_db);
    _db = nullptr;
}

void PreferenceStore::MoveAside() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target;
    // A second damaged file within the same second gets "-2" after the time, the next "-3", so an
    // earlier rescue copy is not overwritten.
    for (int n = 1;; ++n) {
        target = _file;
        target += std::string(".damaged-") + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (!std::filesystem::exists(target)) break;
    }
    std::error_code ec;
    std::filesystem::rename(_file, target, ec);
    // _movedAside stays empty, which is how the constructor learns that the move failed.
    if (ec) return;
    // The journal belongs to the damaged file; it goes along, so SQLite never
    // replays it into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = _file, to = target;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(from)) std::filesystem::rename(from, to, ignored);
    }
    _movedAside = target;
}

void PreferenceStore::SetValueSizeLimitForTesting(int bytes) { sqlite3_limit(_db, SQLITE_LIMIT_LENGTH, bytes); }

std::filesystem::path PreferenceStore::DefaultDirectory() {
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset.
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

// Destroys the previous store, so references obtained from Shared before are no longer valid.
// Passing null makes the next Shared call open the default file again.
void PreferenceStore::SetShared(std::unique_ptr<PreferenceStore> store) { SharedSlot() = std::move(store); }

bool PreferenceStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

// Looks in three places in order: the pending change for the key, then a pending DeleteAll, which
// hides all stored rows, then the table. After DeleteAll and SetString("a", "1"), "a" reads as "1"
// and other keys read as missing, just as they will after a flush.
std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    if (auto it = _pending.find(key); it != _pending.end()) return it->second;
    if (_deleteAll) return std::nullopt;
    Statement select(_db, "SELECT value FROM preferences WHERE key = ?1");
    select.Bind(1, key);
    int rc = select.Step();
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // A row whose value is NULL still counts as present, so HasKey is true for it.
        if (text == nullptr) return std::string();
        // Taking the length from SQLite keeps text that contains null characters whole.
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

// The delete is recorded even if the key was never stored; removing a missing row is not an error.
void PreferenceStore::DeleteKey(std::string_view key) { _pending.insert_or_assign(std::string(key), std::nullopt); }

void PreferenceStore::DeleteAll() {
    // Earlier changes would be wiped by the delete anyway. Changes made after this call are kept
    // and applied on top of the emptied table.
    _pending.clear();
    _deleteAll = true;
}

bool PreferenceStore::Flush() {
    const std::string error = TryFlush();
    if (error.empty()) return true;
    // A pending DeleteAll counts as one change, so with two sets after it the message says 3.
    Log::Error(fmt::format("Could not write preference store {}: {}; {} change(s) kept for the next flush",
                           _file.string(), error, _pending.size() + (_deleteAll ? 1 : 0)));
    return false;
}

std::string PreferenceStore::TryFlush() {
    if (!HasPendingChanges()) return {};
    std::vector<const Change*> changes;
    changes.reserve(_pending.size());
    // The pointers refer to entries of the map itself, which stays unchanged until Commit has
    // returned.
    for (const Change& change : _pending) changes.push_back(&change);
    std::string error = Commit(changes, _deleteAll);
    if (error.empty()) {
        _pending.clear();
        _deleteAll = false;
    }
    return error;
}

std::string PreferenceStore::TryFlushKeys(std::span<const std::string> keys) {
    std::vector<const Change*> changes;
    for (const std::string& key : keys)
        if (auto it = _pending.find(key); it != _pending.end()) changes.push_back(&*it);
    // Keys without a pending change are skipped, and if none remain this succeeds without opening
    // a transaction.
    if (changes.empty()) return {};
    std::string error = Commit(changes, false);
    if (error.empty())
        for (const Change* change : changes) _pending.erase(change->first);
    return error;
}

// Returns an empty string on success, otherwise the reason. Failures after BEGIN roll back, so the
// table keeps its previous content.
std::string PreferenceStore::Commit(std::span<const Change* const> changes, bool deleteAll) {
    if (_writeFault) return "simulated write fault";
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the changes.
    if (!Exec(_db, "BEGIN IMMEDIATE")) return sqlite3_errmsg(_db);
    auto rollback = [&]() {
        // The reason is read first because the ROLLBACK would replace the connection's last error.
        std::string reason = sqlite3_errmsg(_db);
        Exec(_db, "ROLLBACK");
        return reason;
    };
    // The table must be emptied before the changes are applied, or values set after DeleteAll
    // would be lost.
    if (deleteAll && !Exec(_db, "DELETE FROM preferences")) return rollback();
    {
        Statement upsert(_db,
                         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove(_db, "DELETE FROM preferences WHERE key = ?1");
        if (!upsert.ok() || !remove.ok()) return rollback();
        for (const Change* change : changes) {
            const auto& [key, value] = *change;
            // A pending value is inserted or overwritten, while an empty optional removes the row.
            Statement& statement = value ? upsert : remove;
            statement.Bind(1, key);
            if (value) statement.Bind(2, *value);
            int rc = statement.Step();
            // A stepped statement must be reset before it can be bound again for the next change.
            statement.Reset();
            if (rc != SQLITE_DONE) {
                // Exceeding the size limit can already fail in Bind, and Step passes that code on.
                // It gets its own message so the caller learns which key is at fault.
                if (rc == SQLITE_TOOBIG) {
                    std::string reason = fmt::format("the value of \"{}\" is too large for the store", key);
                    Exec(_db, "ROLLBACK");
                    return reason;
                }
                return rollback();
            }
        }
    }
    if (!Exec(_db, "COMMIT")) return rollback();
    return {};
}

}  // namespace engine
