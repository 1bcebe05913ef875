/*
 * Declares the behaviour that listens for its unit's death and plays the ending as a routine over
 * several frames. The registered fields supply the targets and timings, while the event handle is
 * kept only so that the subscription can be ended.
 */
#pragma once
// A mortal unit's end: the death animation, a designer-wired callback, then
// the body sinks out of sight and the object is destroyed.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/stats/Unit.h"

namespace ZanthGames::CombatSystem {

class UnitDeath : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UnitDeath>& t) {
        t.Field("_animator", &UnitDeath::_animator)
            .Field("_animatedTransform", &UnitDeath::_animatedTransform)
            .Field("_deathAnimationName", &UnitDeath::_deathAnimationName)
            .Field("_deathDisappearDelay", &UnitDeath::_deathDisappearDelay)
            .Field("_deathDisappearDuration", &UnitDeath::_deathDisappearDuration)
            .Field("_deathDisappearFinalY", &UnitDeath::_deathDisappearFinalY)
            .Field("_onDeath", &UnitDeath::_onDeath)
            .Field("_unit", &UnitDeath::_unit);
    }

private:
    // Ends by destroying the game object, so nothing on it can count on outliving the routine.
    engine::Routine DieRoutine();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _animatedTransform;
    // Passed to the animator as a trigger, so it must match a trigger parameter there, not a clip.
    std::string _deathAnimationName = "Die";
    // Seconds before the sinking starts, counted from the death itself and not from the end of the
    // animation.
    float _deathDisappearDelay = 3;
    float _deathDisappearDuration = 2;
    // An offset from the local height at death, despite the name: a body at y 0.5 ends at -1.5
    // with the default.
    float _deathDisappearFinalY = -2;
    engine::CallbackList<> _onDeath;
    // May be left empty: Awake then takes the Unit on the same object.
    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    engine::EventHandle _died;
};

}  // namespace ZanthGames::CombatSystem
