#include "core/save/InternalSaveHandler.h"

#include "engine/platform/PreferenceStore.h"

namespace SaveSystem::Internal {

void InternalSaveHandler::Awake() {
    _connections.clear();
    Singleton::Awake();
    // A second handler gives way as a singleton, yet still reopens the table.
    CreateConnections();
}

void InternalSaveHandler::CreateConnections() {
    std::vector<std::unique_ptr<DbConnection>> connections;
    if (!_databaseIds) {
        ZanthLogger::LogError("InternalSaveHandler has no database id list; no save database is open", this);
    } else {
        for (const std::string& id : _databaseIds->GetEveryId())
            connections.push_back(DbConnection::Create(GetDatabasePath(id)));
    }
    _connections = std::move(connections);
}

std::string InternalSaveHandler::GetDatabasePath(std::string_view databaseId) {
    // Joined as a relative path: an empty id is the prefix alone, an absolute one stands alone.
    if (databaseId.empty()) return SaveKeyPrefix;
    if (databaseId.front() == '/') return std::string(databaseId);
    std::string key = SaveKeyPrefix;
    key += '/';
    key += databaseId;
    return key;
}

DbConnection* InternalSaveHandler::GetDatabaseByIdOrDefault(int databaseId) {
    if (databaseId < 0) databaseId = _defaultDbId;
    if (databaseId >= static_cast<int>(_connections.size())) {
        ZanthLogger::LogError("Save database " + std::to_string(databaseId) + " does not exist; only " +
                              std::to_string(_connections.size()) + " are listed");
        return nullptr;
    }
    return _connections[static_cast<size_t>(databaseId)].get();
}

void InternalSaveHandler::Delete(std::string_view key, int databaseId) {
    if (DbConnection* db = GetDatabaseByIdOrDefault(databaseId)) db->Delete(key);
}

bool InternalSaveHandler::SaveToStorage() {
    bool ok = true;
    for (auto& db : _connections) ok = db->SaveToStorage() && ok;
    return ok;
}

SaveHandle InternalSaveHandler::SaveToStorageAsync() { return SaveHandle{true, SaveToStorage()}; }

void InternalSaveHandler::ClearSaveData() {
    auto& store = engine::PreferenceStore::Shared();
    store.DeleteAll();
    store.Flush();
}

}  // namespace SaveSystem::Internal
