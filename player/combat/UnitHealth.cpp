/*
 * Keeps a hit point count and turns changes to it into events and a damageable state. Damage,
 * healing and the first fill all go through Apply, which clamps, stores, raises HealthChanged and
 * only then settles death or recovery. ResetHealth alone writes the count directly. Whether the
 * unit can be hit lives in the Unit for mortal units and in a local flag for the others.
 */
#include "player/combat/UnitHealth.h"

#include "core/services/ZanthLogger.h"
#include "player/combat/UnitHealthRegenHandler.h"

namespace ZanthGames::CombatSystem {

UnitHealth::UnitHealth() = default;
UnitHealth::~UnitHealth() = default;

void UnitHealth::Reflect(engine::TypeBuilder<UnitHealth>& t) {
    t.Implements("IDamageable")
        .Field("_healthRegenHandler", &UnitHealth::_healthRegenHandler)
        .Field("_attackableHealthPercentage", &UnitHealth::_attackableHealthPercentage)
        .Field("_isMortal", &UnitHealth::_isMortal)
        .Field("Unit", &UnitHealth::_unit)
        .Method("Damage", &UnitHealth::OnUnitDamaged)
        .Method("ResetHealth", &UnitHealth::ResetHealth);
}

void UnitHealth::Configure(std::shared_ptr<UnitHealthRegenHandler> regen, float attackablePortion, bool mortal) {
    _healthRegenHandler = std::move(regen);
    _attackableHealthPercentage = attackablePortion;
    _isMortal = mortal;
}

void UnitHealth::Awake() {
    if (!_unit) _unit = GetComponent<ZanthGames::CombatSystem::Unit>();
}

void UnitHealth::Start() {
    // Health starts at 0, so this raises HealthChanged marked as the initial fill; listeners that
    // subscribed in Awake receive it. With a maximum of 0 nothing changes and no event is raised.
    Apply(MaxHealth(), true);
    if (_healthRegenHandler) _healthRegenHandler->SetTarget(*this);
}

void UnitHealth::Update() {
    if (_healthRegenHandler && _unit && _unit->IsAlive()) _healthRegenHandler->Tick();
}

int UnitHealth::MaxHealth() {
    // Set before the lookup, so a missing stat is searched for and logged once and not on every
    // call.
    if (!_maxHealthLookedUp) {
        _maxHealthLookedUp = true;
        if (_unit) _maxHealthCached = _unit->GetStat<int>(UnitStatType::MaxHealth);
        if (!_maxHealthCached)
            ZanthLogger::LogError("UnitHealth on '" + gameObject().name() +
                                      "' has no MaxHealth stat on its unit; its maximum health is 0",
                                  this);
    }
    // Only the stat pointer is cached; its value is read each time, so a changed maximum takes
    // effect at once.
    const int max = _maxHealthCached ? _maxHealthCached->Value() : 0;
    if (max <= 0 && _maxHealthCached && !_zeroMaximumReported) {
        _zeroMaximumReported = true;
        ZanthLogger::LogError("UnitHealth on '" + gameObject().name() + "' has a maximum health of " +
                                  std::to_string(max),
                              this);
    }
    return max < 0 ? 0 : max;
}

float UnitHealth::CurrentHealthPortion() {
    const int max = MaxHealth();
    return max > 0 ? static_cast<float>(_currentHealth) / static_cast<float>(max) : 0.0f;
}

bool UnitHealth::IsDamageable() const {
    // For mortal units the Unit's alive state decides and _isDamageable is not consulted.
    if (_isMortal) return _unit && _unit->IsAlive();
    return _isDamageable;
}

void UnitHealth::SetIsDamageable(bool value) {
    if (!_isMortal) {
        _isDamageable = value;
        return;
    }
    // Unit::SetAlive ignores an unchanged value and raises the unit's Died on the way down.
    if (_unit) _unit->SetAlive(value);
}

void UnitHealth::ResetHealth() {
    _currentHealth = MaxHealth();
    _isDamageable = true;
}

void UnitHealth::SetCurrentHealth(int value) { Apply(value, false); }

void UnitHealth::Apply(int value, bool initialFill) {
    const int max = MaxHealth();
    // Clamping comes before the comparison and the event: a hit of 15 on 10 health is reported as
    // 10 to 0, a Delta of 10.
    if (value < 0) value = 0;
    if (value > max) value = max;
    // Further hits at 0 stop here, so they do not raise Died again.
    if (value == _currentHealth) return;
    const UnitHealthChangedEventData data{_currentHealth, value, initialFill};
    _currentHealth = value;
    HealthChanged.Raise(data);
    // A listener may have changed the health again; go by what it is now.
    if (_currentHealth <= 0) {
        // Comes before Died so that its listeners already find the unit undamageable. For a mortal
        // unit the Unit's own Died is therefore raised first.
        SetIsDamageable(false);
        Died.Raise(data);
    } else if (!IsDamageable() && max > 0 &&
               static_cast<float>(_currentHealth) / static_cast<float>(max) >= _attackableHealthPercentage) {
        // With a maximum of 20 and a portion of 0.5, a felled unit becomes damageable at 10; the
        // default of 1 demands full health.
        SetIsDamageable(true);
    }
}

}  // namespace ZanthGames::CombatSystem
