#pragma once
// One save database: a JSON object kept in memory and written as one
// preference-store entry when it changed.
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"
#include "core/save/SaveDocument.h"
#include "core/save/SaveJson.h"
#include "engine/platform/Json.h"

namespace SaveSystem::Internal {

// A write that completes at once; kept so callers can wait on it.
struct SaveHandle {
    bool completed = true;
    bool succeeded = true;
};

class DbConnection {
public:
    static std::unique_ptr<DbConnection> Create(std::string key) { return std::make_unique<DbConnection>(std::move(key)); }
    explicit DbConnection(std::string key);

    // Reads the entry. Text that can't be read (see SaveDocument::Parse) is
    // kept under the entry's key + ".corrupt" (".corrupt.2" and on when that is
    // taken by other text) and the database opens empty.
    void LoadSavedData();

    template <class T> void Upload(std::string_view key, const T& saveObject) { UploadJson(key, ToSaveJson(saveObject)); }
    // A JSON null stands for a null object and is refused, as is a value
    // nested deeper than an entry may be.
    void UploadJson(std::string_view key, engine::Json value);

    template <class T> T Download(std::string_view key) const {
        T value{};
        TryDownload(key, value);
        return value;
    }
    // False for an absent key, a JSON null read as a nullable type, and (with
    // an error log naming the key and type) a value that does not convert.
    template <class T> bool TryDownload(std::string_view key, T& value) const {
        value = T{};
        const engine::Json* stored = Find(key);
        if (!stored) return false;
        if (stored->is_null() && IsNullable<T>) return false;
        std::string error;
        if (!FromSaveJson(*stored, value, error)) {
            ZanthLogger::LogError(fmt::format("Saved value under key '{}' can't be read as {}: {}", key,
                                              ShortTypeName<T>(), error));
            value = T{};
            return false;
        }
        return true;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    void Delete(std::string_view key);

    // Writes and flushes when dirty; the flag clears only once the write is committed.
    bool SaveToStorage();
    SaveHandle SaveToStorageAsync();
    // Hands the text to the store without flushing, for a cycle that commits
    // several databases in one transaction.
    void StageWrite() const;

    void MarkDirty() { _dirty = true; }
    void ClearDirty() { _dirty = false; }
    bool IsDirty() const { return _dirty; }
    const std::string& GetPath() const { return _saveDataKey; }
    const SaveDocument& document() const { return _document; }

    static std::string ReadFromStorage(std::string_view key);
    static bool WriteToStorage(std::string_view key, std::string_view data);
    void ClearSaveData();
    static void DeleteSaveData(std::string_view key);

private:
    const engine::Json* Find(std::string_view key) const { return _document.Find(key); }
    void KeepAside(const std::string& text, const std::string& problem);

    std::string _saveDataKey;
    SaveDocument _document;
    bool _dirty = false;
};

}  // namespace SaveSystem::Internal
