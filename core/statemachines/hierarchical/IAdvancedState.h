#pragma once
// The hierarchical machine's contracts: a state knows the machine it belongs
// to, and a machine enters and hands out its states by class. A machine is a
// state too, so machines nest.
#include <typeindex>
#include <typeinfo>

#include "core/statemachines/flat/IState.h"

class IAdvancedStateMachine;

class IAdvancedState : public IState {
public:
    virtual IAdvancedStateMachine* ParentStateMachine() const = 0;
    virtual void Initialize(IAdvancedStateMachine* parent) = 0;
};

class IAdvancedStateMachine {
public:
    virtual ~IAdvancedStateMachine() = default;

    template <class T> void EnterState() { EnterState(typeid(T)); }
    // The state of class T as a T; null when it is not one.
    template <class T> T* GetState() { return dynamic_cast<T*>(&GetState(typeid(T))); }
    // Both throw for a class that has no state.
    virtual IAdvancedState& GetState(const std::type_info& type) = 0;
    virtual void EnterState(const std::type_info& type) = 0;
    // Called by a child that has finished.
    virtual void Return() = 0;
};
