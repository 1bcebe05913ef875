#pragma once
// A pickup in the world: a unit that walks into its trigger gets its stat
// modifier (a fresh clone each time); it may destroy itself on use.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/UnitStatModifier.h"

namespace ZanthGames::CombatSystem::Stats {

class UnitPickupModifier : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    void SetModifier(std::shared_ptr<IUnitStatModifier> modifier) { _modifier = std::move(modifier); }

    static void Reflect(engine::TypeBuilder<UnitPickupModifier>& t) {
        t.Field("_modifier", &UnitPickupModifier::_modifier).Field("_destroySelf", &UnitPickupModifier::_destroySelf);
    }

private:
    std::shared_ptr<IUnitStatModifier> _modifier;
    bool _destroySelf = false;
};

}  // namespace ZanthGames::CombatSystem::Stats
