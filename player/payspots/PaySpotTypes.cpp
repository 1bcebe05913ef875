/*
 * Enters the pay spot classes in the engine's one shared type registry, each under a string equal
 * to its class name.
 */
#include "player/payspots/PaySpotTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/payspots/ActiveCollectorsHolderSO.h"
#include "player/payspots/CollectorConfigHelpers.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/payspots/ResourceCollectorObjectUnlocker.h"
#include "player/payspots/ResourceCollectorSaveHandler.h"
#include "player/payspots/ResourceObjectCollectorTrigger.h"
#include "player/payspots/ResourceObjectCollectorUI.h"
#include "player/payspots/ResourceObjectCollectorUI_NoResourceWarning.h"
#include "player/payspots/UI_WorldPointFollower.h"

void RegisterPaySpotTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The concrete collector is what gets a name here; the fields of its template base come along
    // through the Base call in its Reflect.
    registry.Add<BasicResourceObjectCollector>("BasicResourceObjectCollector");
    registry.Add<ResourceObjectCollectorTrigger>("ResourceObjectCollectorTrigger");
    registry.Add<ResourceObjectCollectorUI>("ResourceObjectCollectorUI");
    registry.Add<ResourceObjectCollectorUI_NoResourceWarning>("ResourceObjectCollectorUI_NoResourceWarning");
    // This one is a data asset rather than a behaviour, yet it goes through the same Add call.
    registry.Add<ActiveCollectorsHolderSO>("ActiveCollectorsHolderSO");
    registry.Add<ResourceCollectorSaveHandler>("ResourceCollectorSaveHandler");
    registry.Add<ResourceCollectorObjectUnlocker>("ResourceCollectorObjectUnlocker");
    // The two config helpers reflect no fields, so their names are all that is registered of them.
    registry.Add<BuildingContainerConfigHelper>("BuildingContainerConfigHelper");
    registry.Add<ResourceCollectorConfigHelper>("ResourceCollectorConfigHelper");
    registry.Add<UI_WorldPointFollower>("UI_WorldPointFollower");
}
