/*
 * Adds the resource, unit and stat modifier classes to the shared type registry.
 * RegisterPlayerTypes calls it before adding its own classes.
 */
#include "player/PlayerModelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/resources/Resource.h"
#include "player/resources/ResourceSystem.h"
#include "player/stats/Unit.h"
#include "player/stats/UnitPickupModifier.h"

void RegisterPlayerModelTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<Resource>("Resource");
    registry.Add<ResourceSystem>("ResourceSystem");
    // The strings leave out the C++ namespaces: ZanthGames::CombatSystem::Unit is registered
    // simply as "Unit".
    registry.Add<ZanthGames::CombatSystem::Unit>("Unit");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierManager>("UnitStatModifierManager");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierInt>("UnitStatModifierInt");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierFloat>("UnitStatModifierFloat");
    registry.Add<ZanthGames::CombatSystem::Stats::UnitPickupModifier>("UnitPickupModifier");
}
