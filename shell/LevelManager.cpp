/*
 * Turns a level number into a scene name, checks it and hands the load to SceneLoader, while
 * progress is kept as integers in the save database _databaseId. The checks come before
 * LevelSwitched is raised, so a refused level changes nothing. For an accepted one, the default
 * database and the active level change later, in the completion callback.
 */
#include "shell/LevelManager.h"

#include <fmt/format.h>

#include "core/save/InternalSaveHandler.h"
#include "core/save/SaveManager.h"
#include "engine/scene/SceneManager.h"
#include "shell/SceneLoader.h"

// When no value can be downloaded, 1 is stored and returned, so a first read also creates the
// entry.
int LevelManager::ReadLevelKey(const char* key) {
    int value = 0;
    if (SaveManager::TryDownload(key, value, _databaseId)) return value;
    SaveManager::Upload(key, 1, _databaseId);
    return 1;
}

void LevelManager::SetActiveLevel(int level) {
    _activeLevel = level;
    SetPreviouslyPlayedLevel(level);
}

void LevelManager::SetPreviouslyPlayedLevel(int level) { SaveManager::Upload(PREVIOUSLY_PLAYED_LEVEL, level, _databaseId); }

bool LevelManager::IsSceneValid(const std::string& sceneName) const {
    // Must be above zero, so the scene at build index 0 does not count as a level.
    return engine::SceneManager::Instance().GetBuildIndexByName(sceneName) > 0;
}

void LevelManager::LoadPreviouslyPlayedLevel_Internal() {
    const int level = ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL);
    // A saved level the build no longer has would leave the game on the first scene.
    if (!LoadLevel_Internal(level) && level != 1) LoadLevel_Internal(1);
}

bool LevelManager::LoadLevel_Internal(int level) {
    std::string name;
    try {
        // With the default format, level 3 gives "S_Level_3". The format is a field, so a bad one
        // shows up only here, as an exception.
        name = fmt::format(fmt::runtime(_sceneNameFormat), level);
    } catch (const fmt::format_error& e) {
        ZanthLogger::LogError("Scene name format '" + _sceneNameFormat + "' is not valid: " + e.what(), this);
        return false;
    }
    if (!IsSceneValid(name)) {
        ZanthLogger::LogError("Scene with name " + name + " is not included in build settings");
        return false;
    }
    // Level n saves to database n, so with 5 databases the highest level accepted is 4.
    if (level >= SaveSystem::Internal::InternalSaveHandler::DatabaseCount()) {
        ZanthLogger::LogError("Level " + std::to_string(level) + " has no save database; it is not loaded", this);
        return false;
    }
    if (SceneLoader::IsLoading()) {
        ZanthLogger::LogWarning("A level is already loading; level " + std::to_string(level) + " is not loaded", this);
        return false;
    }
    LevelSwitched.Raise();
    // The callback makes database n the default, but the last played level belongs in the
    // manager's own database, so that id is captured and passed explicitly.
    const int databaseId = _databaseId;
    SceneLoader::LoadSceneAsync(name, [this, level, databaseId] {
        SaveManager::SetDefaultDatabase(level);
        _activeLevel = level;
        SaveManager::Upload(PREVIOUSLY_PLAYED_LEVEL, level, databaseId);
    });
    return true;
}

void LevelManager::SetLastLevel_Internal(int value) { SaveManager::Upload(LAST_UNLOCKED_LEVEL, value, _databaseId); }

void LevelManager::LevelUp_Internal() {
    // Stored before the event, so listeners that call GetLastLevel already see the new level.
    SetLastLevel_Internal(GetLastLevel_Internal() + 1);
    _levelChanged.Raise();
}
