/*
 * Carries saved state into a scene and back out. The base loader casts its assets to subsystems,
 * downloads each, relays their Updated events into marking the save dirty, and hooks their upload
 * into SaveManager; OnDestroy removes the relays and the hook. The objects loader calls Load on
 * the scene's loadables by load order.
 */
#include "core/save/SceneLoaders.h"

#include <algorithm>

#include "core/save/SaveManager.h"
#include "engine/core/SafeInvoke.h"
#include "engine/core/World.h"

void BaseDatabaseSubsystemsLoader::Awake() {
    _subsystems.clear();
    for (engine::DataAsset* asset : _databaseSubsystemObjects) {
        auto* subsystem = dynamic_cast<IDatabaseSubsystem*>(asset);
        // A null entry also ends up here, because dynamic_cast of null yields null.
        if (!subsystem) {
            ZanthLogger::LogError(std::string(asset ? "'" + asset->name() + "'" : "An empty entry") +
                                      " can not be cast to IDatabaseSubsystem! It is skipped.",
                                  this);
            continue;
        }
        _subsystems.push_back(subsystem);
    }
    DownloadSubsystems();
    _onUpload = SaveManager::AddOnUpload([this] { UploadSubsystems(); });
}

void BaseDatabaseSubsystemsLoader::OnDestroy() {
    SaveManager::RemoveOnUpload(_onUpload);
    for (auto& [subsystem, handle] : _updatedRelays) subsystem->Updated().Unsubscribe(handle);
    _updatedRelays.clear();
}

void BaseDatabaseSubsystemsLoader::UploadSubsystems() {
    // One failing subsystem must not keep the others from being saved.
    for (IDatabaseSubsystem* s : _subsystems) engine::SafeInvoke("Upload", this, [s] { s->Upload(); });
}

void BaseDatabaseSubsystemsLoader::DownloadSubsystems() {
    for (IDatabaseSubsystem* s : _subsystems) {
        engine::SafeInvoke("Download", this, [s] { s->Download(); });
        // Subscribed after the download, so an Updated raised by the download itself does not mark
        // the save dirty through this relay.
        _updatedRelays.emplace_back(s, s->Updated().Subscribe([] {
            // An Updated raised while no save manager is live is ignored.
            if (SaveManager::HasInstance()) SaveManager::MarkDirty();
        }));
    }
}

bool BaseDatabaseSubsystemsLoader::CanBeCastToSubsystem(const engine::Object* object) {
    return dynamic_cast<const IDatabaseSubsystem*>(object) != nullptr;
}

// An empty list passes; a null entry fails.
bool BaseDatabaseSubsystemsLoader::ValidateSubsystemObject() const {
    return std::all_of(_databaseSubsystemObjects.begin(), _databaseSubsystemObjects.end(),
                       [](const engine::DataAsset* a) { return CanBeCastToSubsystem(a); });
}

std::string BaseDatabaseSubsystemsLoader::GetErrorString() const {
    std::string names;
    for (const engine::DataAsset* a : _databaseSubsystemObjects) {
        // Null entries have no name to list, though they fail the validation.
        if (!a || CanBeCastToSubsystem(a)) continue;
        if (!names.empty()) names += "\n";
        names += a->name();
    }
    return names + "\ncan not be cast to IDatabaseSubsystem!";
}

void SceneObjectsLoader::Awake() {
    std::vector<ILoadable*> loadables = engine::FindObjectsOfType<ILoadable>(/*includeInactive=*/true);
    // Stable, so loadables with equal order keep the order in which they were found.
    std::stable_sort(loadables.begin(), loadables.end(),
                     [](const ILoadable* a, const ILoadable* b) { return a->LoadOrder() < b->LoadOrder(); });
    for (ILoadable* loadable : loadables)
        engine::SafeInvoke("Load", dynamic_cast<engine::Object*>(loadable), [loadable] { loadable->Load(); });
}
