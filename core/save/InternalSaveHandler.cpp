/*
 * Opens one DbConnection per listed id and routes each keyed call to the connection at the
 * requested position. Awake fills the table, so until then a lookup logs an error and gives null.
 * The connections belong to the static table, and a pointer from GetDatabaseByIdOrDefault dangles
 * once another Awake rebuilds it.
 */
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
        // List order gives each database its number, so moving an id makes existing numbers reach
        // a different entry.
        for (const std::string& id : _databaseIds->GetEveryId())
            connections.push_back(DbConnection::Create(GetDatabasePath(id)));
    }
    _connections = std::move(connections);
}

std::string InternalSaveHandler::GetDatabasePath(std::string_view databaseId) {
    // Joined as a relative path: an empty id is the prefix alone, an absolute one stands alone.
    if (databaseId.empty()) return SaveKeyPrefix;
    if (databaseId.front() == '/') return std::string(databaseId);
    // The id "map1" gives "pr-zanth-game-name-save-data/map1", while "/map1" was returned
    // unchanged above.
    std::string key = SaveKeyPrefix;
    key += '/';
    key += databaseId;
    return key;
}

DbConnection* InternalSaveHandler::GetDatabaseByIdOrDefault(int databaseId) {
    // SaveManager passes -1 unless told otherwise. The default is filled in before the range
    // check, so a default past the end of the list also logs and gives null.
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

SaveOutcome InternalSaveHandler::SaveToStorage() {
    SaveOutcome outcome;
    std::vector<DbConnection*> dirty;
    for (auto& db : _connections) {
        if (!db->IsDirty()) continue;
        db->StageWrite();
        dirty.push_back(db.get());
    }
    if (dirty.empty()) return outcome;
    auto& store = engine::PreferenceStore::Shared();
    std::string error = store.TryFlush();
    if (error.empty()) {
        for (DbConnection* db : dirty) db->ClearDirty();
        outcome.written = static_cast<int>(dirty.size());
        return outcome;
    }
    outcome.error = std::move(error);
    // If three databases are dirty and the store refuses only the second, written ends at 2 and
    // failed holds that one key.
    for (DbConnection* db : dirty) {
        const std::string& key = db->GetPath();
        std::string own = store.TryFlushKeys(std::span(&key, 1));
        if (own.empty()) {
            db->ClearDirty();
            ++outcome.written;
        } else {
            // The first refusal replaces the joint flush's message. When each write succeeds
            // alone, that earlier message stays in error although ok() is true, so success is
            // judged by ok().
            if (outcome.failed.empty()) outcome.error = std::move(own);
            outcome.failed.push_back(key);
        }
    }
    return outcome;
}

SaveHandle InternalSaveHandler::SaveToStorageAsync() { return SaveHandle{true, SaveToStorage().ok()}; }

void InternalSaveHandler::ClearSaveData() {
    auto& store = engine::PreferenceStore::Shared();
    // This empties the whole store, so texts kept under ".corrupt" keys go too.
    store.DeleteAll();
    store.Flush();
}

}  // namespace SaveSystem::Internal
