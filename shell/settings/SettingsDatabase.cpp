/*
 * Keeps the settings as text in _saveData and their listeners in a separate map under the same
 * keys. Awake fills the store from the save and then from the defaults, after which reads, writes
 * and subscriptions accept just the keys found in _saveData. A write updates the store, marks the
 * save dirty and then tells the listeners; the save entry itself is built later, when SaveManager
 * runs the upload callback.
 */
#include "shell/settings/SettingsDatabase.h"

#include <set>

#include "core/save/SaveManager.h"

namespace {

std::string NotFound(std::string_view key) { return "Setting for key [" + std::string(key) + "] was not found in database"; }

}  // namespace

void SettingsDatabase::Awake() {
    Singleton::Awake();
    // A second instance stops here, so it neither loads values nor registers an upload that would
    // compete with the live store's.
    if (Instance() != this) return;
    _keyChangeListeners.clear();
    // Loading has to come before the defaults: AddDefaults leaves existing keys alone, so in the
    // other order the defaults would already be in place and the stored values would overwrite
    // them without the two sources being told apart.
    LoadSaveData();
    AddDefaults();
    _onUpload = SaveManager::AddOnUpload([this] {
        SaveManager::MarkDirty();
        engine::Json values = engine::Json::object();
        for (const auto& [key, value] : _saveData) values[key] = value;
        SaveManager::Upload(_saveDataKey, values, _saveDatabaseId);
    });
}

// The upload callback captures this and must not outlive the store.
void SettingsDatabase::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

void SettingsDatabase::LoadSaveData() {
    _saveData.clear();
    engine::Json stored;
    // With nothing saved the map stays empty, and AddDefaults then supplies each listed key.
    if (!SaveManager::TryDownload(_saveDataKey, stored, _saveDatabaseId) || stored.is_null()) return;
    if (!stored.is_object()) {
        ZanthLogger::LogError("Saved settings under key '" + _saveDataKey + "' are not an object (" +
                                  std::string(stored.type_name()) + "); the defaults apply",
                              this);
        return;
    }
    // Values written by hand or by an older build may not be text; keep what
    // still has a meaning as text rather than dropping the player's choices.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const engine::Json& value = it.value();
        if (value.is_string()) {
            _saveData[it.key()] = value.get<std::string>();
        } else if (value.is_boolean()) {
            // Same spelling as SettingValueText::WriteOnOff, so a stored true reads back as on.
            _saveData[it.key()] = value.get<bool>() ? "True" : "False";
        } else if (value.is_number()) {
            _saveData[it.key()] = value.dump();
        } else {
            // Null, arrays and objects end up here; the key is not inserted, which leaves it open
            // for AddDefaults.
            ZanthLogger::LogError("Saved setting [" + it.key() + "] under key '" + _saveDataKey + "' is " +
                                      std::string(value.type_name()) + ", not text; its default applies",
                                  this);
        }
    }
}

void SettingsDatabase::AddDefaults() {
    if (!_keyToMappingListHolder) return;
    // Duplicates need their own set, shared by all the assets, because _saveData already contains
    // stored keys and could not tell a repeat from a saved value. If one asset gives a key "1" and
    // a later one gives it "2", the "2" is logged and skipped.
    std::set<std::string, std::less<>> listed;
    for (const SettingsDefaultValuesAsset* asset : _keyToMappingListHolder->SettingsDefaultValuesAssetList) {
        if (!asset) continue;
        for (const auto& mapping : asset->Strings) {
            if (!listed.insert(mapping.Key).second) {
                ZanthLogger::LogError("Setting key [" + mapping.Key + "] is listed twice; " + asset->assetPath() +
                                          " repeats it and its default there is ignored",
                                      this);
                continue;
            }
            // A stored value wins: a default only fills a key never stored.
            _saveData.try_emplace(mapping.Key, mapping.Value);
            _keyChangeListeners.try_emplace(mapping.Key, std::make_unique<Listeners>());
        }
    }
}

// Checks the values, not the listener map, so a key that survives only in the save still counts as
// known.
bool SettingsDatabase::Holds(std::string_view key) const {
    if (_saveData.find(key) != _saveData.end()) return true;
    ZanthLogger::LogError(NotFound(key));
    return false;
}

std::string SettingsDatabase::Get_Internal(std::string_view key) const {
    auto it = _saveData.find(key);
    if (it == _saveData.end()) {
        ZanthLogger::LogError(NotFound(key));
        return "";
    }
    return it->second;
}

// An unknown key is logged and not created, so a misspelt key cannot enter the save. There is no
// comparison with the old value: setting the same text again still marks the save dirty and
// notifies.
void SettingsDatabase::Set_Internal(std::string_view key, std::string value) {
    auto it = _saveData.find(key);
    if (it == _saveData.end()) {
        ZanthLogger::LogError(NotFound(key));
        return;
    }
    it->second = value;
    // A settings change alone must reach the next auto-save.
    if (SaveManager::HasInstance()) SaveManager::MarkDirty();
    // A stored key that no default lists any more has no listener entry.
    auto listeners = _keyChangeListeners.find(key);
    // Raises with the local copy, not the stored string, so a listener that sets this key again
    // does not alter the text passed to the listeners after it.
    if (listeners != _keyChangeListeners.end()) listeners->second->Raise(value);
}

engine::EventHandle SettingsDatabase::AddChangeListener_Internal(std::string_view key, ChangeListener listener) {
    if (!Holds(key)) return {};
    // Inserts an empty pointer first, so the Listeners object is allocated only for a key that had
    // no entry.
    auto [it, added] = _keyChangeListeners.try_emplace(std::string(key));
    if (added) it->second = std::make_unique<Listeners>();
    return it->second->Subscribe(std::move(listener));
}

void SettingsDatabase::RemoveChangeListener_Internal(std::string_view key, engine::EventHandle& handle) {
    if (!Holds(key)) return;
    auto it = _keyChangeListeners.find(key);
    if (it != _keyChangeListeners.end()) it->second->Unsubscribe(handle);
    handle = {};
}
