/*
 * Stores the machine a leaf state belongs to and gives empty steps, so a concrete state overrides
 * just those it needs.
 */
#pragma once
// Base of plain (leaf) states of the hierarchical machine.
#include "core/statemachines/hierarchical/IAdvancedState.h"

class AdvancedStateBase : public IAdvancedState {
public:
    IAdvancedStateMachine* ParentStateMachine() const override { return _parentStateMachine; }
    void SetParentStateMachine(IAdvancedStateMachine* parent) { _parentStateMachine = parent; }
    void Initialize(IAdvancedStateMachine* parent) override { _parentStateMachine = parent; }
    void Enter() override {}
    void Exit() override {}
    void Update() override {}

private:
    // Not owned; null until Initialize or SetParentStateMachine sets it.
    IAdvancedStateMachine* _parentStateMachine = nullptr;
};
