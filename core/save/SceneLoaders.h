#pragma once
// The two loaders that decide when saved state reaches a scene's objects.
#include <string>
#include <vector>

#include "core/save/ILoadable.h"
#include "core/save/SubSystemAsset.h"
#include "core/services/ExecutionOrder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Downloads its database subsystems at creation and uploads them at every save cycle.
class BaseDatabaseSubsystemsLoader : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    virtual void UploadSubsystems();
    virtual void DownloadSubsystems();

    // Editor validation of the list.
    static bool CanBeCastToSubsystem(const engine::Object* object);
    bool ValidateSubsystemObject() const;
    std::string GetErrorString() const;

    static void Reflect(engine::TypeBuilder<BaseDatabaseSubsystemsLoader>& t) {
        t.Field("_databaseSubsystemObjects", &BaseDatabaseSubsystemsLoader::_databaseSubsystemObjects);
    }

private:
    std::vector<engine::DataAsset*> _databaseSubsystemObjects;
    std::vector<IDatabaseSubsystem*> _subsystems;
    // The Updated relays this loader added, taken out when it goes, so the
    // assets don't gather one per level load.
    std::vector<std::pair<IDatabaseSubsystem*, engine::EventHandle>> _updatedRelays;
    engine::EventHandle _onUpload;
};

// On the persistent objects of the first scene.
class GlobalDatabaseSubsystemsLoader : public BaseDatabaseSubsystemsLoader {
public:
    // After the save handler and manager, which its subsystems save through.
    static constexpr int CreationOrder = -190;
    static void Reflect(engine::TypeBuilder<GlobalDatabaseSubsystemsLoader>& t) {
        t.Base<BaseDatabaseSubsystemsLoader>().Order(CreationOrder);
    }
};

// In each level scene; runs before the level's loadables and singletons.
class SceneDatabaseSubsystemsLoader : public BaseDatabaseSubsystemsLoader {
public:
    static void Reflect(engine::TypeBuilder<SceneDatabaseSubsystemsLoader>& t) {
        t.Base<BaseDatabaseSubsystemsLoader>().Order(ExecutionOrder::SceneDatabaseSubsystemsLoader);
    }
};

// Loads every ILoadable of the loaded scenes once, in ascending load order,
// inactive objects and disabled components included.
class SceneObjectsLoader : public engine::Behaviour {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<SceneObjectsLoader>& t) { t.Order(ExecutionOrder::SceneObjectsLoader); }
};
