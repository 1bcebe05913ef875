/*
 * Counts visits under a save key: Awake adds one to the stored number and logs it, and the upload
 * callback writes it back.
 */
#include "game/ContentProbes.h"

#include "core/save/SaveManager.h"
#include "shell/LevelManager.h"

void SaveProbe::Awake() {
    _visits = SaveManager::Download<int>(_key) + 1;
    ZanthLogger::LogMessage("Level " + std::to_string(LevelManager::GetActiveLevel()) + " visit " +
                                std::to_string(_visits) + " (" + std::to_string(LevelManager::GetLastLevel()) +
                                " levels unlocked)",
                            this);
    // The callback captures this, so OnDestroy must remove it by the handle kept here.
    _onUpload = SaveManager::AddOnUpload([this] { SaveManager::Upload(_key, _visits); });
}

void SaveProbe::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

void RegisterContentProbes() { engine::TypeRegistry::Instance().Add<SaveProbe>("SaveProbe"); }
