/*
 * Enters four concrete types into the shared type registry under string names; the class templates
 * they derive from get no entry of their own here.
 */
#include "player/resourceobjects/ResourceObjectTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/resourceobjects/ResourceObjectSource.h"

void RegisterResourceObjectTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<ResourceObject>("ResourceObject");
    registry.Add<ResourceObjectPool>("ResourceObjectPool");
    registry.Add<MoneyObjectPool>("MoneyObjectPool");
    registry.Add<BasicResourceObjectSource>("BasicResourceObjectSource");
}
