#pragma once
// The preference store: text values under text keys in one SQLite database
// in the user's data directory. Sets and deletes are kept in memory until
// Flush, which commits them in one transaction, so a crash leaves the last
// flushed state whole.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    // Opens (creating when missing) the database file. A file that is not a
    // readable store (garbage, truncated, damaged pages) is moved aside under a
    // name with the time and a fresh store opened in its place, with an error
    // logged. Throws std::runtime_error naming the file and the reason when no
    // store can be opened there at all (folder missing or not writable).
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // $TYCOON_DATA_DIR, else the app's data directory (AppInfo::DataDirectory), created.
    static std::filesystem::path DefaultDirectory();
    static std::filesystem::path DefaultFile() { return DefaultDirectory() / "preferences.db"; }

    // The store the game uses, opened on first use at DefaultFile() unless
    // SetShared replaced it (tests do).
    static PreferenceStore& Shared();
    static void SetShared(std::unique_ptr<PreferenceStore> store);

    bool HasKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits every pending change in one transaction. Returns false, and logs
    // the reason, when the write failed; the changes then stay pending.
    bool Flush();
    // As Flush, but quiet: the reason of a failure is returned (empty on success)
    // for callers that report failures their own way.
    std::string TryFlush();
    // Commits only the pending changes of `keys`, in one transaction of their own.
    std::string TryFlushKeys(std::span<const std::string> keys);
    bool HasPendingChanges() const { return _deleteAll || !_pending.empty(); }
    bool HasPendingChange(std::string_view key) const { return _pending.contains(key); }

    const std::filesystem::path& file() const { return _file; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& movedAsideFile() const { return _movedAside; }

    // Makes every Flush fail as a full disk would, for tests of the callers.
    void SetWriteFaultForTesting(bool fail) { _writeFault = fail; }
    // Lowers SQLite's limit on the size of one value, so tests can make an
    // entry too large to store.
    void SetValueSizeLimitForTesting(int bytes);

private:
    using Change = std::pair<const std::string, std::optional<std::string>>;
    struct OpenFailure {
        std::string reason;
        bool damaged = false;  // the file is there but is no readable store
    };
    // Opens and checks the file; the failure, or nullopt once it is open.
    std::optional<OpenFailure> OpenAndCheck();
    void MoveAside();
    void Close();
    std::string Commit(std::span<const Change* const> changes, bool deleteAll);

    std::filesystem::path _movedAside;
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    // Pending changes: a value, or nullopt for a delete.
    std::map<std::string, std::optional<std::string>, std::less<>> _pending;
    bool _deleteAll = false;
    bool _writeFault = false;
};

}  // namespace engine
