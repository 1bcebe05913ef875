/*
 * Loads one preference-store entry into a SaveDocument, changes it in memory and writes it back as
 * a whole. The constructor loads at once, so a new connection can be read straight away.
 * UploadJson and Delete set the dirty flag, and SaveToStorage stages the text, flushes and then
 * clears the flag. A caller of StageWrite has to do the flush and clear the flag itself.
 */
#include "core/save/DbConnection.h"

#include <cctype>

#include "engine/platform/PreferenceStore.h"

namespace SaveSystem::Internal {

namespace {
// An empty key counts as blank, since the loop finds nothing to reject. The cast is needed because
// isspace is undefined for negative values, which non-ASCII bytes have where char is signed.
bool IsBlank(std::string_view key) {
    for (char c : key)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

DbConnection::DbConnection(std::string key) : _saveDataKey(std::move(key)) { LoadSavedData(); }

void DbConnection::LoadSavedData() {
    _document = SaveDocument();
    const std::string text = ReadFromStorage(_saveDataKey);
    // A missing entry and an empty one both read as "" and mean a new database, not a damaged one,
    // so nothing is logged or set aside.
    if (text.empty()) return;
    std::string problem;
    if (std::optional<SaveDocument> parsed = SaveDocument::Parse(text, problem)) {
        _document = std::move(*parsed);
        return;
    }
    KeepAside(text, problem);
}

void DbConnection::KeepAside(const std::string& text, const std::string& problem) {
    // Every damaged text is kept, where the next save can't overwrite it: the
    // first under ".corrupt", later different ones numbered on.
    std::string backup = _saveDataKey + ".corrupt";
    // If ".corrupt" and ".corrupt.2" hold other texts, the loop stops at ".corrupt.3". Stopping at
    // an equal text as well keeps repeated loads of the same damage from piling up copies.
    for (int n = 2;; ++n) {
        const std::optional<std::string> existing = engine::PreferenceStore::Shared().GetString(backup);
        if (!existing || *existing == text) break;
        backup = _saveDataKey + ".corrupt." + std::to_string(n);
    }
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
    // The document's own object adds one level: a value 255 levels deep makes 256, the most Parse
    // accepts. A deeper one could be written but not read back.
    if (!engine::NestingWithin(value, SaveDocument::MaxDepth - 1)) {
        ZanthLogger::LogError(fmt::format("The value for database key {} nests deeper than {} levels; it is not saved",
                                          key, SaveDocument::MaxDepth - 1));
        return;
    }
    _document.Set(key, std::move(value));
    _dirty = true;
}

void DbConnection::Delete(std::string_view key) {
    _document.Erase(key);
    _dirty = true;
}

void DbConnection::StageWrite() const { engine::PreferenceStore::Shared().SetString(_saveDataKey, _document.Write()); }

bool DbConnection::SaveToStorage() {
    // Having nothing to write counts as success.
    if (!_dirty) return true;
    StageWrite();
    if (!engine::PreferenceStore::Shared().Flush()) {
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
