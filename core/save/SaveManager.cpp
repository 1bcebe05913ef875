#include "core/save/SaveManager.h"

#include "core/events/SceneLoaderEvents.h"

using SaveSystem::Internal::InternalSaveHandler;

void SaveManager::Start() {
    if (_autoSave) StartRoutine(AutoSaveRoutine());
    _beforeLoadSubscription = SceneLoaderEvents::BeforeLoadScene.Subscribe([this] { UploadDataAndSaveToStorage(); });
}

void SaveManager::OnDestroy() { SceneLoaderEvents::BeforeLoadScene.Unsubscribe(_beforeLoadSubscription); }

void SaveManager::OnApplicationPause(bool paused) {
    if (paused && !_cyclesHeld) UploadDataAndSaveToStorage();
}

void SaveManager::UploadDataAndSaveToStorage() {
    if (_asyncSaving) return;
    _onUpload.Raise();  // a failing subscriber is logged; the others and the write still go on
    _dirty = false;
    if (!InternalSaveHandler::SaveToStorage()) _dirty = true;  // try again at the next tick
}

SaveSystem::Internal::SaveHandle SaveManager::UploadDataAndSaveToStorageAsync() {
    _onUpload.Raise();
    _dirty = false;
    SaveSystem::Internal::SaveHandle handle = InternalSaveHandler::SaveToStorageAsync();
    if (!handle.succeeded) _dirty = true;
    return handle;
}

engine::Routine SaveManager::AutoSaveRoutine() {
    while (true) {
        co_await engine::WaitSecondsRealtime(_saveIntervalSeconds);
        if (!_dirty || _cyclesHeld) continue;
        _asyncSaving = true;
        SaveSystem::Internal::SaveHandle handle = UploadDataAndSaveToStorageAsync();
        while (!handle.completed) co_await engine::NextFrame();
        _asyncSaving = false;
    }
}
