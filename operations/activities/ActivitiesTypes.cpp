/*
 * Adds the activity base, rooms, seats, tables and both registries to the shared type registry.
 */
#include "operations/activities/ActivitiesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/Room.h"
#include "operations/activities/Table.h"
#include "operations/activities/TableSpot.h"

void RegisterActivitiesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // Room and TableSpot give this same text for their base in Reflect, so the spellings have to
    // agree.
    registry.Add<CustomerActivityBase>("CustomerActivityBase");
    registry.Add<Room>("Room");
    registry.Add<TableSpot>("TableSpot");
    registry.Add<Table>("Table");
    registry.Add<RoomManager>("RoomManager");
    registry.Add<TableManager>("TableManager");
}
