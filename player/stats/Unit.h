#pragma once
// A unit: a table of typed stats (health, damage, speeds, stack capacity)
// and whether it is alive. Nothing of it is saved.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/UnitStatModifier.h"
#include "player/stats/UnitStats.h"

namespace ZanthGames::CombatSystem {

class UnitStatModifierManager;

class Unit : public engine::Behaviour {
public:
    struct TypedStat {
        UnitStatType Type = UnitStatType::MaxHealth;
        std::shared_ptr<Stats::IUnitStat> Stat;
        static void Reflect(engine::TypeBuilder<TypedStat>& t) {
            t.Field("Type", &TypedStat::Type).Field("Stat", &TypedStat::Stat);
        }
    };

    // Null for an absent type (silently) or a stat of another value type (logged).
    template <class TValue> Stats::UnitStat<TValue>* GetStat(UnitStatType type) {
        EnsureInitialized();
        auto it = _stats.find(type);
        if (it == _stats.end()) return nullptr;
        auto* typed = dynamic_cast<Stats::UnitStat<TValue>*>(it->second.get());
        if (!typed)
            ZanthLogger::LogError(std::string("unable to cast stat of type ") + it->second->ClassName() + " to UnitStat",
                                  this);
        return typed;
    }
    // Applies a clone of the template; returns the clone, or null when refused.
    IUnitStatModifier* AddStatModifier(IUnitStatModifier& modifier);
    std::vector<Stats::IUnitStat*> EnumerateStats();

    bool IsAlive() const { return _isAlive; }
    bool IsDead() const { return !_isAlive; }
    void SetAlive(bool alive);
    engine::Event<> Died;

    // Stats set from code (tests, tools) before the unit is first used.
    void AddTypedStat(UnitStatType type, std::shared_ptr<Stats::IUnitStat> stat);

    void Awake() override { EnsureInitialized(); }
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<Unit>& t) { t.Field("_statsByType", &Unit::_statsByType); }

private:
    void EnsureInitialized();

    UnitStatModifierManager* _modifierManager = nullptr;
    std::vector<TypedStat> _statsByType;
    bool _initialized = false;
    std::map<UnitStatType, std::shared_ptr<Stats::IUnitStat>> _stats;
    bool _isAlive = true;
};

// Ticks the stats of the unit on its object every frame, so timed modifiers run out.
class UnitStatModifierManager : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    IUnitStatModifier* AddModifier(IUnitStatModifier& modifier);

private:
    Unit* _unit = nullptr;
};

template <class TValue>
UnitStat<TValue>* UnitStatModifier<TValue>::GetTargetUnitStat(ZanthGames::CombatSystem::Unit& unit) const {
    return unit.GetStat<TValue>(TargetUnitStatType);
}

template <class TValue>
IUnitStatModifier* UnitStatModifier<TValue>::AddTo(ZanthGames::CombatSystem::Unit& unit) {
    if (!IsOriginal()) {
        ZanthLogger::LogError("unable to add modifier that is not original");
        return nullptr;
    }
    std::shared_ptr<UnitStatModifier> clone = Clone();
    clone->_original = this;
    clone->ApplyTo(unit);
    if (!clone->GetTargetUnitStat(unit)) {
        ZanthLogger::LogWarning("The unit has no stat for this modifier; it is not applied", &unit);
        return nullptr;
    }
    clone->OnApplyToUnit(unit);
    return clone.get();
}

template <class TValue>
void UnitStatModifier<TValue>::OnApplyToUnit(ZanthGames::CombatSystem::Unit& unit) {
    if (UnitStat<TValue>* stat = GetTargetUnitStat(unit))
        stat->AddModifier(std::static_pointer_cast<Stats::UnitStatModifierBase<TValue>>(this->shared_from_this()));
}

template <class TValue>
void UnitStatModifier<TValue>::OnRemoveFromUnit(ZanthGames::CombatSystem::Unit* unit) {
    // A modifier never applied has no unit to leave.
    if (!unit) return;
    if (UnitStat<TValue>* stat = GetTargetUnitStat(*unit)) stat->RemoveModifier(this);
}

template <class TValue>
void UnitStatModifier<TValue>::Tick() {
    if (!ModifierHasDuration) return;
    _time -= engine::Time::deltaTime();
    if (_time <= 0) OnRemoveFromUnit(_unit);
}

}  // namespace ZanthGames::CombatSystem
