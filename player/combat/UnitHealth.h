#pragma once
// A unit's hit points: clamped to its MaxHealth stat, with change and death
// events. Non-mortal units (trees) stop being targets at zero and become
// damageable again once regeneration brings back a set portion.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/Unit.h"

namespace ZanthGames::CombatSystem {

class UnitHealthRegenHandler;

class UnitHealthChangedEventData {
public:
    int PreviousHealth = 0;
    int CurrentHealth = 0;
    // The fill at level start: displays take it without animating or announcing it.
    bool IsInitialFill = false;

    int Delta() const { return PreviousHealth > CurrentHealth ? PreviousHealth - CurrentHealth : CurrentHealth - PreviousHealth; }
    bool Decreased() const { return CurrentHealth < PreviousHealth; }
    bool Increased() const { return PreviousHealth < CurrentHealth; }
};

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(int damage) = 0;
};

class UnitHealth : public engine::Behaviour, public IDamageable {
public:
    UnitHealth();
    ~UnitHealth() override;

    int CurrentHealth() const { return _currentHealth; }
    void SetCurrentHealth(int value);
    // The MaxHealth stat; 0 (logged once) when the unit has none.
    int MaxHealth();
    // 0 when the maximum is 0, so displays never see NaN.
    float CurrentHealthPortion();
    float CurrentHealthPercentage() { return CurrentHealthPortion() * 100.0f; }
    bool IsDead() const { return _currentHealth <= 0; }
    bool IsDamageable() const;
    void SetIsDamageable(bool value);
    bool IsMortal() const { return _isMortal; }

    void Damage(int damage) override { SetCurrentHealth(_currentHealth - damage); }
    void OnUnitDamaged(int damage) { Damage(damage); }
    // Full and damageable again, without events.
    void ResetHealth();

    ZanthGames::CombatSystem::Unit* Unit() const { return _unit.get(); }
    UnitHealthRegenHandler* RegenHandler() const { return _healthRegenHandler.get(); }

    engine::Event<const UnitHealthChangedEventData&> HealthChanged;
    engine::Event<const UnitHealthChangedEventData&> Died;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Set up from code (tests, tools) before the object goes live.
    void Configure(std::shared_ptr<UnitHealthRegenHandler> regen, float attackablePortion, bool mortal);

    static void Reflect(engine::TypeBuilder<UnitHealth>& t);

private:
    void Apply(int value, bool initialFill);

    std::shared_ptr<UnitHealthRegenHandler> _healthRegenHandler;
    float _attackableHealthPercentage = 1;
    bool _isMortal = false;
    int _currentHealth = 0;
    bool _isDamageable = true;
    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;

    Stats::UnitStat<int>* _maxHealthCached = nullptr;
    bool _maxHealthLookedUp = false;
    bool _zeroMaximumReported = false;
};

}  // namespace ZanthGames::CombatSystem
