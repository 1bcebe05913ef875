/*
 * Builds up fractional health over time and hands it over in whole points. One timer serves both
 * the pause after a hit, while it is negative, and the interval between payments, once it is not.
 * UnitHealth calls SetTarget first and then Tick; the payments go back through its setter and so
 * raise its events.
 */
#include "player/combat/UnitHealthRegenHandler.h"

#include <cmath>

#include "core/services/ZanthLogger.h"
#include "player/combat/TypedRecordSerde.h"
#include "engine/loop/Time.h"
#include "player/combat/UnitHealth.h"

namespace ZanthGames::CombatSystem {

UnitHealthRegenHandler_ConstantPassive::~UnitHealthRegenHandler_ConstantPassive() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
}

void UnitHealthRegenHandler_ConstantPassive::SetTarget(UnitHealth& health) {
    // Ends the listening to the former target first, so that its hits no longer reset this timer.
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
    UnitHealthRegenHandler::SetTarget(health);
    _changed = health.HealthChanged.Subscribe([this](const UnitHealthChangedEventData& data) {
        // With 2 the timer starts at -2 and needs two seconds to reach 0. The fraction saved up so
        // far is kept.
        if (data.Decreased()) _regenTimer = -_regenInterruptionTime;
    });
}

float UnitHealthRegenHandler_ConstantPassive::RegenPerSecond() {
    if (!_healthRegenLookedUp) {
        _healthRegenLookedUp = true;
        if (_unitHealth && _unitHealth->Unit())
            _healthRegen = _unitHealth->Unit()->GetStat<float>(UnitStatType::HealthRegen);
        if (!_healthRegen)
            ZanthLogger::LogError("The unit has no HealthRegen stat; its health does not regenerate", _unitHealth);
    }
    if (!_healthRegen) return 0;
    const float perSecond = _healthRegen->Value();
    // A NaN or infinite rate would stay in the accumulator for good and make the later cast to int
    // undefined.
    return std::isfinite(perSecond) ? perSecond : 0.0f;
}

void UnitHealthRegenHandler_ConstantPassive::Tick() {
    if (!_unitHealth || _unitHealth->CurrentHealth() >= _unitHealth->MaxHealth()) return;
    _regenTimer += engine::Time::deltaTime();
    if (_regenTimer < 0) return;
    _accumulatedHealthToRegen += RegenPerSecond() * engine::Time::deltaTime();
    // Both conditions must hold. At 3 points per second and an interval of 0.5, about 1.5 has
    // gathered when the interval ends: 1 is paid and 0.5 stays. At a slow rate the timer runs past
    // the interval until a full point is there.
    if (_regenTimer < _regenInterval || _accumulatedHealthToRegen < 1) return;
    // Reset before the payment: a listener that deals damage during it sets the timer negative,
    // and that pause must not be overwritten.
    _regenTimer = 0;
    const float whole = std::floor(_accumulatedHealthToRegen);
    _accumulatedHealthToRegen -= whole;
    _unitHealth->SetCurrentHealth(_unitHealth->CurrentHealth() + static_cast<int>(whole));
}

}  // namespace ZanthGames::CombatSystem

using ZanthGames::CombatSystem::UnitHealthRegenHandler;
using ZanthGames::CombatSystem::UnitHealthRegenHandler_ConstantPassive;

// The constant passive handler is the only concrete type read here; another one needs its own
// handling in both Read and Write.
void engine::Serde<std::shared_ptr<UnitHealthRegenHandler>>::Read(const Json& j, std::shared_ptr<UnitHealthRegenHandler>& out, ReadContext& ctx) {
    ZanthGames::CombatSystem::TypedRecordSerde::ReadOnly<UnitHealthRegenHandler_ConstantPassive>(j, out, ctx, "regeneration handler");
}

engine::Json engine::Serde<std::shared_ptr<UnitHealthRegenHandler>>::Write(const std::shared_ptr<UnitHealthRegenHandler>& value, WriteContext& ctx) {
    return ZanthGames::CombatSystem::TypedRecordSerde::WriteOnly<UnitHealthRegenHandler_ConstantPassive>(value, ctx);
}
