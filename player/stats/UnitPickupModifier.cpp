/*
 * Hands the stored modifier to a unit that enters the trigger; a collider without a Unit, or an
 * empty pickup, changes and destroys nothing.
 */
#include "player/stats/UnitPickupModifier.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/stats/Unit.h"

namespace ZanthGames::CombatSystem::Stats {

void UnitPickupModifier::OnTriggerEnter(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<Unit>();
    if (!unit || !_modifier) return;
    unit->AddStatModifier(*_modifier);
    if (_destroySelf) engine::Destroy(gameObject());
}

}  // namespace ZanthGames::CombatSystem::Stats
