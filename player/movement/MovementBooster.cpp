#include "player/movement/MovementBooster.h"

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"

void MovementBooster::Update() {
    if (!_input) return;
    if (glm::length(_input->Direction) > _intensityThreshold) {
        _timer += engine::Time::deltaTime();
        if (_timer >= _activateAfter && !_boosterApplied && _unit) Apply(*_unit);
    } else {
        _timer = 0;
        if (_boosterApplied) Remove();
    }
}

// Through the modifier's own apply path, so it knows its unit and its
// remaining time: a timed one then runs out by itself instead of being
// stuck on the stat with no unit to leave.
void MovementBooster::Apply(ZanthGames::CombatSystem::Unit& unit) {
    _speedModifier->ApplyTo(unit);
    _speedModifier->OnApplyToUnit(unit);
    _boosterApplied = true;
}

void MovementBooster::Remove() {
    _speedModifier->OnRemoveFromUnit(_unit.get());
    _boosterApplied = false;
}

void engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>>::Read(
    const Json& j, std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>& out, ReadContext& ctx) {
    out = std::make_shared<ZanthGames::CombatSystem::UnitStatModifierFloat>();
    if (!j.is_null()) Serde<ZanthGames::CombatSystem::UnitStatModifierFloat>::Read(j, *out, ctx);
}

engine::Json engine::Serde<std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>>::Write(
    const std::shared_ptr<ZanthGames::CombatSystem::UnitStatModifierFloat>& m, WriteContext& ctx) {
    return m ? Serde<ZanthGames::CombatSystem::UnitStatModifierFloat>::Write(*m, ctx) : Json();
}
