/*
 * Redraws a bar from the health portion once at the start and again on every health change. The
 * fill and the root are each optional.
 */
#include "player/combat/UnitHealthWorldBar.h"

namespace ZanthGames::CombatSystem {

void UnitHealthWorldBar::Awake() {
    if (_unitHealth)
        _changed = _unitHealth->HealthChanged.Subscribe([this](const UnitHealthChangedEventData&) { Refresh(); });
}

void UnitHealthWorldBar::Start() { Refresh(); }

void UnitHealthWorldBar::OnDestroy() {
    if (_unitHealth) _unitHealth->HealthChanged.Unsubscribe(_changed);
}

void UnitHealthWorldBar::Refresh() {
    if (!_unitHealth) return;
    const float portion = _unitHealth->CurrentHealthPortion();
    if (_fillPivot) {
        // Starts from the present scale so that y and z keep their values.
        glm::vec3 scale = _fillPivot->localScale();
        // A zero scale would leave the mesh without a size to draw.
        scale.x = portion > 0.001f ? portion : 0.001f;
        _fillPivot->SetLocalScale(scale);
    }
    // A maximum of 0 gives a portion of 0, so the bar then shows, almost empty.
    if (_barRoot && _hideWhenFull) _barRoot->SetActive(portion < 1.0f);
}

}  // namespace ZanthGames::CombatSystem
