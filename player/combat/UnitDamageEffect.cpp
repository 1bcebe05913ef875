/*
 * Answers each drop in a unit's health with a scale punch and a pooled hit effect. Either part
 * works without the other, as a missing transform or pool just skips it.
 */
#include "player/combat/UnitDamageEffect.h"

namespace ZanthGames::CombatSystem {

// Auto-kill is off so the finished punch can be restarted, and the pause keeps it from playing
// before the first hit.
void UnitDamageEffect::Awake() {
    // One punch, kept and restarted on every hit, so rapid hits never stack scales.
    if (_pulseTransform)
        _punch = engine::Tween::PunchScale(*_pulseTransform, _scale, _duration, 10, 1)
                     .SetEase(_ease)
                     .SetAutoKill(false)
                     .Pause();
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe(
            [this](const UnitHealthChangedEventData& data) { OnHealthChanged(data); });
}

void UnitDamageEffect::Start() {
    if (!_hitPlayableId.empty() && PlayableManager::Instance()) _hitEffectPool = PlayableManager::GetPool(_hitPlayableId);
}

void UnitDamageEffect::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
    _punch.Kill();
}

void UnitDamageEffect::OnHealthChanged(const UnitHealthChangedEventData& data) {
    if (!data.Decreased()) return;
    if (_punch.IsActive()) _punch.Restart();
    // Without a set position the effect plays at this object's own.
    if (_hitEffectPool)
        _hitEffectPool->PlayAtPosition(_hitEffectPosition ? _hitEffectPosition->position() : transform().position());
}

}  // namespace ZanthGames::CombatSystem
