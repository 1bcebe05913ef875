/*
 * Awake fixes the count once and hooks an upload callback that captures the probe, so OnDestroy
 * must remove it before the object goes away.
 */
#include "tests/support/game/SaveProbe.h"

#include "core/save/SaveManager.h"
#include "shell/LevelManager.h"

namespace testing_support {

void SaveProbe::Awake() {
    _visits = SaveManager::Download<int>(_key) + 1;
    _levelsUnlocked = LevelManager::GetLastLevel();
    _onUpload = SaveManager::AddOnUpload([this] { SaveManager::Upload(_key, _visits); });
}

void SaveProbe::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

void RegisterSaveProbe() { engine::TypeRegistry::Instance().Add<SaveProbe>("SaveProbe"); }

}  // namespace testing_support
