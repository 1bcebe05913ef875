#pragma once
// The preference store: text values under text keys in one SQLite database
// in the user's data directory. Sets and deletes are kept in memory until
// Flush, which commits them in one transaction, so a crash leaves the last
// flushed state whole.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    // Opens (creating when missing) the database file. Throws std::runtime_error
    // naming the file when it can't be opened.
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
    bool HasPendingChanges() const { return _deleteAll || !_pending.empty(); }

    const std::filesystem::path& file() const { return _file; }

    // Makes every Flush fail as a full disk would, for tests of the callers.
    void SetWriteFaultForTesting(bool fail) { _writeFault = fail; }

private:
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    // Pending changes: a value, or nullopt for a delete.
    std::map<std::string, std::optional<std::string>, std::less<>> _pending;
    bool _deleteAll = false;
    bool _writeFault = false;
};

}  // namespace engine
