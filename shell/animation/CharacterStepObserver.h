/*
 * Two reflected methods raise one event each and share no state, so nothing requires left and
 * right to alternate. A step without subscribers is dropped.
 */
#pragma once
// Turns the walk animation's footstep events into left and right step events.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class CharacterStepObserver : public engine::Behaviour {
public:
    void LeftStep() {
        if (!OnLeftStep.empty()) OnLeftStep.Raise();
    }
    void RightStep() {
        if (!OnRightStep.empty()) OnRightStep.Raise();
    }

    engine::Event<> OnLeftStep;
    engine::Event<> OnRightStep;

    // These names are plain strings: renaming a method in C++ does not change them.
    static void Reflect(engine::TypeBuilder<CharacterStepObserver>& t) {
        t.Method("LeftStep", &CharacterStepObserver::LeftStep).Method("RightStep", &CharacterStepObserver::RightStep);
    }
};
