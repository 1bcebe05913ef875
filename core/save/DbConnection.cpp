#include "core/save/DbConnection.h"

#include <cctype>

#include "engine/platform/PreferenceStore.h"

namespace SaveSystem::Internal {

namespace {
bool IsBlank(std::string_view key) {
    for (char c : key)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

DbConnection::DbConnection(std::string key) : _saveDataKey(std::move(key)) { LoadSavedData(); }

void DbConnection::LoadSavedData() {
    _root = engine::Json::object();
    const std::string text = ReadFromStorage(_saveDataKey);
    if (text.empty()) return;
    engine::Json parsed;
    std::string problem;
    try {
        parsed = engine::Json::parse(text);
        if (!parsed.is_object()) problem = std::string("it is a JSON ") + engine::JsonTypeName(parsed) + ", not an object";
    } catch (const engine::Json::parse_error& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        _root = std::move(parsed);
        return;
    }
    // Keep the unreadable text where the next save can't overwrite it.
    const std::string backup = _saveDataKey + ".corrupt";
    ZanthLogger::LogError(fmt::format("Save database '{}' can't be read ({}); its text is kept under '{}' and the "
                                      "database opens empty",
                                      _saveDataKey, problem, backup));
    WriteToStorage(backup, text);
}

void DbConnection::UploadJson(std::string_view key, engine::Json value) {
    if (IsBlank(key)) {
        ZanthLogger::LogError("You are trying to save an object with a key that is null or whitespace. Key[" +
                              std::string(key) + "]");
        return;
    }
    if (value.is_null()) {
        ZanthLogger::LogError("You are trying to save a null object for database key " + std::string(key));
        return;
    }
    _root[std::string(key)] = std::move(value);
    _dirty = true;
}

const engine::Json* DbConnection::Find(std::string_view key) const {
    auto it = _root.find(key);
    return it == _root.end() ? nullptr : &*it;
}

void DbConnection::Delete(std::string_view key) {
    _root.erase(std::string(key));
    _dirty = true;
}

bool DbConnection::SaveToStorage() {
    if (!_dirty) return true;
    if (!WriteToStorage(_saveDataKey, _root.dump(2, ' ', false, engine::Json::error_handler_t::replace))) {
        ZanthLogger::LogError("Save database '" + _saveDataKey + "' could not be written; it stays unsaved");
        return false;
    }
    _dirty = false;
    return true;
}

SaveHandle DbConnection::SaveToStorageAsync() { return SaveHandle{true, SaveToStorage()}; }

std::string DbConnection::ReadFromStorage(std::string_view key) {
    return engine::PreferenceStore::Shared().GetString(key, "");
}

bool DbConnection::WriteToStorage(std::string_view key, std::string_view data) {
    auto& store = engine::PreferenceStore::Shared();
    store.SetString(key, data);
    return store.Flush();
}

void DbConnection::ClearSaveData() { DeleteSaveData(_saveDataKey); }

void DbConnection::DeleteSaveData(std::string_view key) {
    auto& store = engine::PreferenceStore::Shared();
    store.DeleteKey(key);
    store.Flush();
}

}  // namespace SaveSystem::Internal
