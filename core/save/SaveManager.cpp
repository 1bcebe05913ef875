#include "core/save/SaveManager.h"

#include "core/events/SceneLoaderEvents.h"
#include "engine/loop/Time.h"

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
    RunCycle();
}

SaveSystem::Internal::SaveHandle SaveManager::UploadDataAndSaveToStorageAsync() {
    return SaveSystem::Internal::SaveHandle{true, RunCycle().ok()};
}

SaveSystem::Internal::SaveOutcome SaveManager::RunCycle() {
    _onUpload.Raise();  // a failing subscriber is logged; the others and the write still go on
    _dirty = false;
    SaveSystem::Internal::SaveOutcome outcome = InternalSaveHandler::SaveToStorage();
    if (!outcome.ok()) _dirty = true;  // try again later
    _writeRetry.Record(outcome, engine::Time::realtimeSinceStartup());
    return outcome;
}

engine::Routine SaveManager::AutoSaveRoutine() {
    while (true) {
        // While writes keep failing the wait grows, so a broken store is
        // retried calmly instead of every second.
        co_await engine::WaitSecondsRealtime(_writeRetry.NextWait(_saveIntervalSeconds));
        if (!_dirty || _cyclesHeld) continue;
        _asyncSaving = true;
        SaveSystem::Internal::SaveHandle handle = UploadDataAndSaveToStorageAsync();
        while (!handle.completed) co_await engine::NextFrame();
        _asyncSaving = false;
    }
}
