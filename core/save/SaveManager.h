#pragma once
// The save system's static facade and its save cycle: OnUpload lets every
// component push its state, then each changed database is written. Cycles
// run on the auto-save timer (real time), when the app goes to the
// background, before every scene load and on ForceSave.
#include <functional>
#include <string_view>

#include "core/services/Singleton.h"
#include "core/save/InternalSaveHandler.h"
#include "core/save/SaveWriteRetry.h"
#include "engine/core/Event.h"

class SaveManager : public Singleton<SaveManager> {
public:
    enum class AutoSaveOptions { None = 0, TimeInterval = 1, DataUpdate = 2 };

    template <class T> static void Upload(std::string_view key, const T& saveObject, int databaseId = -1) {
        MarkDirty();
        SaveSystem::Internal::InternalSaveHandler::Upload(key, saveObject, databaseId);
    }
    template <class T> static T Download(std::string_view key, int databaseId = -1) {
        return SaveSystem::Internal::InternalSaveHandler::Download<T>(key, databaseId);
    }
    template <class T> static bool TryDownload(std::string_view key, T& value, int databaseId = -1) {
        return SaveSystem::Internal::InternalSaveHandler::TryDownload(key, value, databaseId);
    }
    static void Delete(std::string_view key, int databaseId = -1) {
        SaveSystem::Internal::InternalSaveHandler::Delete(key, databaseId);
    }
    static void MarkDirty() { Live()._dirty = true; }
    static void ClearDirty() { Live()._dirty = false; }
    static void ForceSave() { Live().UploadDataAndSaveToStorage(); }
    static void SetDefaultDatabase(int databaseId) { SaveSystem::Internal::InternalSaveHandler::SetDefaultDatabase(databaseId); }
    static void ClearSaveData() { SaveSystem::Internal::InternalSaveHandler::ClearSaveData(); }

    // OnUpload: raised at the start of every save cycle. Subscribing needs the
    // live instance; unsubscribing without one does nothing.
    static engine::EventHandle AddOnUpload(std::function<void()> handler) {
        return Live()._onUpload.Subscribe(std::move(handler));
    }
    static void RemoveOnUpload(engine::EventHandle& handle) {
        if (SaveManager* instance = Instance()) instance->_onUpload.Unsubscribe(handle);
        handle = {};
    }

    // While a scene load runs, the timed and background cycles wait: the
    // cycle before the load has saved the level being left, and the next
    // level's objects don't exist yet.
    static void SetCyclesHeld(bool held) { _cyclesHeld = held; }
    static bool CyclesHeld() { return _cyclesHeld; }

    void RequestUpload() { _onUpload.Raise(); }
    void SetDirty(bool dirty) { _dirty = dirty; }
    bool IsDirty() const { return _dirty; }
    void UploadDataAndSaveToStorage();
    SaveSystem::Internal::SaveHandle UploadDataAndSaveToStorageAsync();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static constexpr int CreationOrder = -210;
    static void Reflect(engine::TypeBuilder<SaveManager>& t) {
        t.Base<Singleton<SaveManager>>("Singleton<SaveManager>")
            .Order(CreationOrder)
            .Field("_autoSave", &SaveManager::_autoSave)
            .Field("_saveIntervalSeconds", &SaveManager::_saveIntervalSeconds)
            .Method("ForceSave", &SaveManager::ForceSaveInstance);
    }

private:
    engine::Routine AutoSaveRoutine();
    void ForceSaveInstance() { UploadDataAndSaveToStorage(); }
    // Raises OnUpload and writes; a failed write leaves the manager dirty.
    SaveSystem::Internal::SaveOutcome RunCycle();

    bool _autoSave = false;
    float _saveIntervalSeconds = 1.0f;
    bool _dirty = false;
    bool _asyncSaving = false;
    engine::Event<> _onUpload;
    engine::EventHandle _beforeLoadSubscription;
    SaveSystem::Internal::SaveWriteRetry _writeRetry;
    inline static bool _cyclesHeld = false;
};
