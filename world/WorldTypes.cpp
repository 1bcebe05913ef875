/*
 * Adds the unlockable database and components to the shared type registry, each under a string
 * equal to its class name, which is the key by which data can name the type.
 */
#include "world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "world/unlockables/BuildingUnlockEventInvoker.h"
#include "world/unlockables/UnlockableDatabase.h"
#include "world/unlockables/UnlockableLockObject.h"
#include "world/unlockables/UnlockableManager.h"
#include "world/unlockables/UnlockableObject.h"

void RegisterWorldTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<UnlockableDatabase>("UnlockableDatabase");
    registry.Add<UnlockableManager>("UnlockableManager");
    registry.Add<UnlockableObject>("UnlockableObject");
    registry.Add<UnlockableLockObject>("UnlockableLockObject");
    registry.Add<BuildingUnlockEventInvoker>("BuildingUnlockEventInvoker");
}
