#include "player/combat/UnitDamageResourceDropper.h"

#include "core/extensions/NumberExtensions.h"
#include "core/extensions/VectorUtils.h"

namespace ZanthGames::CombatSystem {

int UnitDamageResourceDropper::DropCount(float amountPerHitPoint, int healthLost) {
    const int count = FloatExtensions::CeilToInt(amountPerHitPoint * static_cast<float>(healthLost));
    return count < 0 ? 0 : count;
}

void UnitDamageResourceDropper::Awake() {
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe(
            [this](const UnitHealthChangedEventData& data) { OnHealthChanged(data); });
}

void UnitDamageResourceDropper::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
}

void UnitDamageResourceDropper::OnHealthChanged(const UnitHealthChangedEventData& data) {
    if (!data.Decreased()) return;
    const int count = DropCount(_resourceAmountPerHitPoint.Value(), data.Delta());
    for (int i = 0; i < count; ++i) {
        const glm::vec2 offset = VectorUtils::RandomInsideCircle(_resourceDropRadius);
        DropPlanned.Raise(transform().position() + glm::vec3(offset.x, 0, offset.y));
    }
}

}  // namespace ZanthGames::CombatSystem
