/*
 * Runs a unit's death as one routine started by the unit's Died event: trigger the animation,
 * invoke the callbacks, wait for the sinking, then destroy the object. The wait takes the same
 * nominal time whether or not there is a transform to move.
 */
#include "player/combat/UnitDeath.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace ZanthGames::CombatSystem {

void UnitDeath::Awake() {
    if (!_unit) _unit = GetComponent<ZanthGames::CombatSystem::Unit>();
    if (_unit) _died = _unit->Died.Subscribe([this] { StartRoutine(DieRoutine()); });
}

void UnitDeath::OnDestroy() {
    if (_unit) _unit->Died.Unsubscribe(_died);
}

engine::Routine UnitDeath::DieRoutine() {
    if (_animator) _animator->SetTrigger(_deathAnimationName);
    _onDeath.Invoke();
    if (_animatedTransform) {
        // Shared by the tween's callbacks and the wait below. A killed tween sets it too;
        // otherwise the routine would never reach the Destroy.
        auto ended = std::make_shared<bool>(false);
        const glm::vec3 start = _animatedTransform->localPosition();
        engine::Tween::LocalMoveY(*_animatedTransform, start.y + _deathDisappearFinalY, _deathDisappearDuration)
            .SetDelay(_deathDisappearDelay)
            .OnComplete([ended] { *ended = true; })
            .OnKill([ended] { *ended = true; });
        co_await engine::WaitUntil([ended] { return *ended; });
    } else {
        // With nothing to move, the same time still passes: 3 + 2 = 5 seconds by default.
        co_await engine::WaitSeconds(_deathDisappearDelay + _deathDisappearDuration);
    }
    engine::Destroy(gameObject());
}

}  // namespace ZanthGames::CombatSystem
