#pragma once
// The table of save databases and the default one. The table is static: it
// lives from the handler's creation to the end of the process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/Singleton.h"
#include "core/save/DatabaseIdsSO.h"
#include "core/save/DbConnection.h"

namespace SaveSystem::Internal {

// What one write of the dirty databases achieved.
struct SaveOutcome {
    int written = 0;                  // databases committed
    std::vector<std::string> failed;  // entry keys of the databases that stay dirty
    std::string error;                // why the first of them failed
    bool ok() const { return failed.empty(); }
};

class InternalSaveHandler : public Singleton<InternalSaveHandler> {
public:
    static constexpr const char* SaveKeyPrefix = "pr-zanth-game-name-save-data";

    void Awake() override;

    template <class T> static void Upload(std::string_view key, const T& saveObject, int databaseId) {
        if (DbConnection* db = GetDatabaseByIdOrDefault(databaseId)) db->Upload(key, saveObject);
    }
    template <class T> static T Download(std::string_view key, int databaseId) {
        DbConnection* db = GetDatabaseByIdOrDefault(databaseId);
        return db ? db->Download<T>(key) : T{};
    }
    template <class T> static bool TryDownload(std::string_view key, T& value, int databaseId) {
        DbConnection* db = GetDatabaseByIdOrDefault(databaseId);
        if (!db) {
            value = T{};
            return false;
        }
        return db->TryDownload(key, value);
    }
    static void Delete(std::string_view key, int databaseId);

    // Writes every dirty database, in ascending id order, in one transaction.
    // Should that fail, each is written on its own, so one entry the store
    // refuses never holds back the others; the refused ones stay dirty.
    // Logs nothing: the save cycle reports failures at its own pace.
    static SaveOutcome SaveToStorage();
    static SaveHandle SaveToStorageAsync();
    static void ClearSaveData();
    static void SetDefaultDatabase(int databaseId) { _defaultDbId = databaseId; }
    static int DefaultDatabase() { return _defaultDbId; }
    static std::string GetDatabasePath(std::string_view databaseId);
    // A negative id means the default database. An id outside the list is
    // logged and gives null.
    static DbConnection* GetDatabaseByIdOrDefault(int databaseId);
    static int DatabaseCount() { return static_cast<int>(_connections.size()); }

    void CreateConnections();
    void ClearSaveData_Internal() { ClearSaveData(); }

    // Before the save manager, which writes through its connections.
    static constexpr int CreationOrder = -220;
    static void Reflect(engine::TypeBuilder<InternalSaveHandler>& t) {
        t.Base<Singleton<InternalSaveHandler>>("Singleton<InternalSaveHandler>")
            .Order(CreationOrder)
            .Field("_databaseIds", &InternalSaveHandler::_databaseIds);
    }

private:
    DatabaseIdsSO* _databaseIds = nullptr;
    inline static std::vector<std::unique_ptr<DbConnection>> _connections;
    inline static int _defaultDbId = 0;
};

}  // namespace SaveSystem::Internal
