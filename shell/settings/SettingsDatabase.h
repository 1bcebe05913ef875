#pragma once
// The player's settings: a text value under each text key, with defaults
// from editor assets, one listener list per key, and one save entry holding
// every value. Appliers, the audio switches and the settings menu read and
// write settings through the static facade.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/services/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "shell/settings/SettingsDefaultValuesAsset.h"

class SettingsDatabase : public Singleton<SettingsDatabase> {
public:
    // Sent with a settings-menu row's analytics event.
    enum class SettingsCategory { GameSettings = 0, BasicCustomizationSettings = 1, QuizGameSettings = 2 };
    // The editor drop-down that lists the keys.
    static constexpr const char* SettingsKeys = "";

    using ChangeListener = std::function<void(const std::string&)>;

    // "" for a key the store does not hold (logged).
    static std::string Get(std::string_view key) { return Live().Get_Internal(key); }
    // Stores the value, tells the key's listeners and marks the save dirty,
    // so the next auto-save writes it.
    static void Set(std::string_view key, std::string value) { Live().Set_Internal(key, std::move(value)); }
    // The handle removes the listener again; empty for a key the store does not hold.
    static engine::EventHandle AddChangeListener(std::string_view key, ChangeListener listener) {
        return Live().AddChangeListener_Internal(key, std::move(listener));
    }
    // Without a live store (it went first at shutdown) there is nothing to remove.
    static void RemoveChangeListener(std::string_view key, engine::EventHandle& handle) {
        if (SettingsDatabase* instance = Instance()) instance->RemoveChangeListener_Internal(key, handle);
        handle = {};
    }

    std::string Get_Internal(std::string_view key) const;
    void Set_Internal(std::string_view key, std::string value);
    engine::EventHandle AddChangeListener_Internal(std::string_view key, ChangeListener listener);
    void RemoveChangeListener_Internal(std::string_view key, engine::EventHandle& handle);

    const engine::OrderedMap<std::string, std::string>& SaveData() const { return _saveData; }
    bool HasListenerEntry(std::string_view key) const { return _keyChangeListeners.find(key) != _keyChangeListeners.end(); }
    // References normally set in the scene file.
    void Setup(int saveDatabaseId, std::string saveDataKey, SettingsDefaultValuesAssetListHolder* defaults) {
        _saveDatabaseId = saveDatabaseId;
        _saveDataKey = std::move(saveDataKey);
        _keyToMappingListHolder = defaults;
    }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SettingsDatabase>& t) {
        t.Base<Singleton<SettingsDatabase>>("Singleton<SettingsDatabase>")
            .Field("_saveDatabaseId", &SettingsDatabase::_saveDatabaseId)
            .Field("_saveDataKey", &SettingsDatabase::_saveDataKey)
            .Field("_keyToMappingListHolder", &SettingsDatabase::_keyToMappingListHolder);
    }

private:
    using Listeners = engine::Event<const std::string&>;
    bool Holds(std::string_view key) const;
    void LoadSaveData();
    void AddDefaults();

    int _saveDatabaseId = 0;
    std::string _saveDataKey = "settings";
    SettingsDefaultValuesAssetListHolder* _keyToMappingListHolder = nullptr;
    engine::OrderedMap<std::string, std::string> _saveData;  // saved in the order the keys came
    // Events are neither copied nor moved, hence one allocation per key.
    std::map<std::string, std::unique_ptr<Listeners>, std::less<>> _keyChangeListeners;
    engine::EventHandle _onUpload;
};
