/*
 * Offers static entry points that forward to the live manager, so callers need no reference to it.
 * The last played and last unlocked levels are read from the save on each request, while the
 * active level lives in memory alone. LevelSwitched is static and outlives the instance;
 * _levelChanged belongs to it.
 */
#pragma once
// Level n is the scene "S_Level_{0}" and save database n. Every change of
// level goes through LoadLevel.
#include <functional>
#include <string>

#include "core/services/Singleton.h"
#include "engine/core/Event.h"

class LevelManager : public Singleton<LevelManager> {
public:
    // Save keys: changing one makes ReadLevelKey miss the old entry and start again from 1.
    static constexpr const char* PREVIOUSLY_PLAYED_LEVEL = "previouslyPlayedLevel";
    static constexpr const char* LAST_UNLOCKED_LEVEL = "lastUnlockedLevel";

    // Raised when a level load is accepted.
    inline static engine::Event<> LevelSwitched;

    static void LoadPreviouslyPlayedLevel() { Live().LoadPreviouslyPlayedLevel_Internal(); }
    // Returns whether the load was accepted.
    static bool LoadLevel(int level) { return Live().LoadLevel_Internal(level); }
    static int GetActiveLevel() { return Live()._activeLevel; }
    static int GetLastLevel() { return Live().GetLastLevel_Internal(); }
    static void SetLastLevel(int value) { Live().SetLastLevel_Internal(value); }
    static void LevelUp() { Live().LevelUp_Internal(); }
    // The listener hears LevelUp; SetLastLevel and level loads do not raise this event.
    static engine::EventHandle AddLevelChanged(std::function<void()> listener) {
        return Live()._levelChanged.Subscribe(std::move(listener));
    }
    static void RemoveLevelChanged(engine::EventHandle& handle) {
        // Checks Instance() for null, so a listener torn down after the manager can still call
        // this.
        if (LevelManager* instance = Instance()) instance->_levelChanged.Unsubscribe(handle);
    }

    int ActiveLevel() const { return _activeLevel; }
    // Records the level as active and last played without loading its scene.
    void SetActiveLevel(int level);
    // Not const, because reading a missing key also writes it.
    int PreviouslyPlayedLevel() { return ReadLevelKey(PREVIOUSLY_PLAYED_LEVEL); }
    void SetPreviouslyPlayedLevel(int level);
    bool IsSceneValid(const std::string& sceneName) const;

    static void Reflect(engine::TypeBuilder<LevelManager>& t) {
        t.Base<Singleton<LevelManager>>("Singleton<LevelManager>")
            .Field("_databaseId", &LevelManager::_databaseId)
            .Field("_sceneNameFormat", &LevelManager::_sceneNameFormat)
            .Method("LoadLevel", &LevelManager::LoadLevelMethod);
    }

private:
    void LoadPreviouslyPlayedLevel_Internal();
    bool LoadLevel_Internal(int level);
    int GetLastLevel_Internal() { return ReadLevelKey(LAST_UNLOCKED_LEVEL); }
    void SetLastLevel_Internal(int value);
    void LevelUp_Internal();
    int ReadLevelKey(const char* key);
    void LoadLevelMethod(int level) { LoadLevel_Internal(level); }

    int _databaseId = 0;
    std::string _sceneNameFormat = "S_Level_{0}";
    engine::Event<> _levelChanged;
    // Stays 0 until a load reaches its callback or SetActiveLevel is called.
    int _activeLevel = 0;
};
