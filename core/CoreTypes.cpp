/*
 * Ties the save system's classes, the scene loaders and DelayedAction to the strings that object
 * data uses as "type". It has to run before such data is built.
 */
#include "core/CoreTypes.h"

#include "core/services/DelayedAction.h"
#include "core/save/DatabaseIdsSO.h"
#include "core/save/InternalSaveHandler.h"
#include "core/save/SaveManager.h"
#include "core/save/SceneLoaders.h"
#include "core/save/SubSystemAsset.h"
#include "engine/core/TypeRegistry.h"

void RegisterCoreToolkitTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<DatabaseIdsSO>("DatabaseIdsSO");
    // Registered without its namespace: data says just "InternalSaveHandler".
    registry.Add<SaveSystem::Internal::InternalSaveHandler>("InternalSaveHandler");
    registry.Add<SaveManager>("SaveManager");
    registry.Add<DelayedAction>("DelayedAction");
    registry.Add<SubSystemAsset>("SubSystemAsset");
    registry.Add<BaseDatabaseSubsystemsLoader>("BaseDatabaseSubsystemsLoader");
    registry.Add<GlobalDatabaseSubsystemsLoader>("GlobalDatabaseSubsystemsLoader");
    registry.Add<SceneDatabaseSubsystemsLoader>("SceneDatabaseSubsystemsLoader");
    registry.Add<SceneObjectsLoader>("SceneObjectsLoader");
}
