/*
 * Sets up the process and the first scene from Awake and Start: tween capacity, spawned templates,
 * number locale and the request for the saved level. The components do not call each other.
 * AutoInstantiator keeps a static list of the collections it has handled, which outlasts its
 * instances.
 */
#include "shell/StartupComponents.h"

#include <algorithm>
#include <locale>

#include "core/services/ZanthLogger.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/tween/Tween.h"
#include "shell/LevelManager.h"

void GameplaySceneLoader::Start() { LevelManager::LoadPreviouslyPlayedLevel(); }

void CultureInfoInitializer::Start() {
    // The classic locale formats and parses numbers as en-US does.
    std::locale::global(std::locale::classic());
    // Only the name is recorded here; the locale set above does not depend on _culture.
    _current = _culture;
}

void GameSettingsInitializer::Awake() {
    if (!_settings) {
        ZanthLogger::LogError("GameSettingsInitializer has no GameSettings asset", this);
        return;
    }
    engine::Tween::SetCapacity(_settings->TweensCapacity, _settings->SequencesCapacity);
}

void AutoInstantiator::Awake() {
    const AutoSpawnCollectionSO* collection = _autoInstantiateSceneObjects;
    if (!collection) return;
    // Decided once before the loop, by the asset's address. The first pass spawns all enabled
    // entries that have a template; later passes over the same collection skip those marked
    // SpawnOnlyOnce.
    const bool spawnedBefore =
        std::find(_spawnedCollections.begin(), _spawnedCollections.end(), collection) != _spawnedCollections.end();
    for (const auto& [enabled, spawnOnlyOnce, tmpl] : collection->Items) {
        if (!enabled || (spawnOnlyOnce && spawnedBefore) || !tmpl) continue;
        engine::GameObject& copy = engine::Instantiate(*tmpl);
        engine::Log::Message("Instantiated " + copy.name(), &copy);
        copy.SetName(copy.name() + " [Auto Spawned]");
    }
    if (!spawnedBefore) _spawnedCollections.push_back(collection);
}
