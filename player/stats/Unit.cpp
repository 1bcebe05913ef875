/*
 * Builds a unit's stat table on first use, routes modifiers into it and ticks its stats each frame
 * through the manager on the same object.
 */
#include "player/stats/Unit.h"

#include "engine/core/GameObject.h"

namespace ZanthGames::CombatSystem {

// Instantiated here, where Unit.h has supplied the member bodies that need the whole Unit type.
template class UnitStatModifier<int>;
template class UnitStatModifier<float>;

void Unit::EnsureInitialized() {
    if (_initialized) return;
    // Set before the stats initialize, so one that asks the unit for another stat does not start
    // this again.
    _initialized = true;
    // Empty entries are skipped, and of two entries with one type the later wins.
    for (const TypedStat& entry : _statsByType)
        if (entry.Stat) _stats[entry.Type] = entry.Stat;
    _modifierManager = GetComponent<UnitStatModifierManager>();
    for (auto& [type, stat] : _stats) stat->Initialize();
}

void Unit::AddTypedStat(UnitStatType type, std::shared_ptr<Stats::IUnitStat> stat) {
    _statsByType.push_back({type, stat});
    if (_initialized) {
        _stats[type] = stat;
        stat->Initialize();
    }
}

IUnitStatModifier* Unit::AddStatModifier(IUnitStatModifier& modifier) {
    EnsureInitialized();
    if (!_modifierManager) _modifierManager = GetComponent<UnitStatModifierManager>();
    // Both ways end in the modifier's AddTo; the manager just passes its own unit.
    return _modifierManager ? _modifierManager->AddModifier(modifier) : modifier.AddTo(*this);
}

std::vector<Stats::IUnitStat*> Unit::EnumerateStats() {
    EnsureInitialized();
    std::vector<Stats::IUnitStat*> out;
    for (auto& [type, stat] : _stats) out.push_back(stat.get());
    return out;
}

void Unit::SetAlive(bool alive) {
    if (alive == _isAlive) return;
    // Changed before the event, so listeners of Died already see a dead unit; repeating the same
    // state raises nothing.
    _isAlive = alive;
    if (!alive) Died.Raise();
}

void Unit::OnDestroy() {
    for (auto& [type, stat] : _stats) stat->Dispose();
}

void UnitStatModifierManager::Awake() { _unit = GetComponent<Unit>(); }

void UnitStatModifierManager::Update() {
    if (!_unit) return;
    for (Stats::IUnitStat* stat : _unit->EnumerateStats()) stat->Tick();
}

IUnitStatModifier* UnitStatModifierManager::AddModifier(IUnitStatModifier& modifier) {
    if (!_unit) _unit = GetComponent<Unit>();
    return _unit ? modifier.AddTo(*_unit) : nullptr;
}

}  // namespace ZanthGames::CombatSystem
