#pragma once
// The first, flat type-keyed machine: states are entered by class and
// decide themselves when to move on. Entering a class without a state, or
// initializing with two states of one class, throws.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/statemachines/flat/IState.h"

namespace ZanthGames::StateMachine {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Update() = 0;
    template <class T> void Enter() { Enter(typeid(T)); }
    // The state of class T as a T; null when it is not one.
    template <class T> T* GetState() { return dynamic_cast<T*>(&GetState(typeid(T))); }

    virtual void Enter(const std::type_info& type) = 0;
    virtual IState& GetState(const std::type_info& type) = 0;
};

class StateMachine : public IStateMachine {
public:
    using IStateMachine::Enter;
    using IStateMachine::GetState;

    virtual void Initialize(const std::vector<std::shared_ptr<IState>>& states);
    void Update() override;
    // Exits the active state, then enters the one of the class.
    void Enter(const std::type_info& type) override;
    IState& GetState(const std::type_info& type) override;

    IState* ActiveState() const { return _activeState; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<IState>> _states;
    IState* _activeState = nullptr;
};

// Base of its states: reaches the machine it was made for.
class StateBase : public IState {
public:
    explicit StateBase(IStateMachine& stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override {}
    void Exit() override {}
    void Update() override {}
    template <class T> void EnterState() { _stateMachine.Enter<T>(); }
    template <class T> T* GetState() { return _stateMachine.GetState<T>(); }

protected:
    IStateMachine& _stateMachine;
};

}  // namespace ZanthGames::StateMachine
