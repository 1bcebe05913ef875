#include "player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/Resource.h"
#include "player/ResourceSystem.h"
#include "player/Unit.h"
#include "player/UnitPickupModifier.h"

void RegisterPlayerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<Resource>("Resource");
    registry.Add<ResourceSystem>("ResourceSystem");
    registry.Add<ZanthGames::CombatSystem::Unit>("Unit");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierManager>("UnitStatModifierManager");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierInt>("UnitStatModifierInt");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierFloat>("UnitStatModifierFloat");
    registry.Add<ZanthGames::CombatSystem::Stats::UnitPickupModifier>("UnitPickupModifier");
}
