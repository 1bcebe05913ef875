#pragma once
// The hierarchical machine: states entered by class, each deciding itself
// when to move on (a sibling through its parent's EnterState, or Return when
// done). A machine is also a state, so one Initialize and Enter on the root
// prepare and start the whole tree, and the root's Update reaches the active
// leaf. Each concrete machine declares a marker interface its own states
// implement, so the typed EnterState/GetState only accept its own states.
//
// The state array (the first being the default) is set before Initialize.
// Entering or getting a class without a state, or two states of one class,
// throws.
#include <concepts>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/statemachines/hierarchical/IAdvancedState.h"
#include "core/extensions/TypeName.h"

template <class TValidState>
class AdvancedStateMachineBase : public IAdvancedStateMachine, public IAdvancedState {
public:
    AdvancedStateMachineBase() = default;
    explicit AdvancedStateMachineBase(std::vector<std::shared_ptr<IAdvancedState>> states)
        : _stateArray(std::move(states)) {}

    void SetStateArray(std::vector<std::shared_ptr<IAdvancedState>> states) {
        _stateArray = std::move(states);
        _states.reset();
    }
    const std::vector<std::shared_ptr<IAdvancedState>>& StateArray() const { return _stateArray; }

    // The states by class, built from the array on first use.
    const std::unordered_map<std::type_index, IAdvancedState*>& States() {
        if (!_states) {
            auto states = std::make_unique<std::unordered_map<std::type_index, IAdvancedState*>>();
            for (const auto& state : _stateArray)
                if (!states->emplace(std::type_index(typeid(*state)), state.get()).second)
                    throw std::logic_error(ShortTypeName(typeid(*this)) + " has two states of class " +
                                           ShortTypeName(typeid(*state)));
            _states = std::move(states);
        }
        return *_states;
    }

    IAdvancedStateMachine* ParentStateMachine() const override { return _parentStateMachine; }
    void SetParentStateMachine(IAdvancedStateMachine* parent) { _parentStateMachine = parent; }

    // Prepares this machine and, through their own Initialize, every nested one.
    void Initialize(IAdvancedStateMachine* parent) override {
        _parentStateMachine = parent;
        States();
        for (const auto& state : _stateArray) state->Initialize(this);
    }

    virtual IAdvancedState& DefaultState() const {
        if (_stateArray.empty()) throw std::logic_error(ShortTypeName(typeid(*this)) + " has no states");
        return *_stateArray.front();
    }

    void Update() override {
        if (_activeState) _activeState->Update();
    }

    template <class T>
        requires std::derived_from<T, TValidState>
    void EnterState() {
        EnterState(typeid(T));
    }
    template <class T>
        requires std::derived_from<T, TValidState>
    T* GetState() {
        return dynamic_cast<T*>(&GetState(typeid(T)));
    }

    IAdvancedState& GetState(const std::type_info& type) override {
        const auto& states = States();
        const auto it = states.find(std::type_index(type));
        if (it == states.end())
            throw std::out_of_range(ShortTypeName(typeid(*this)) + " has no state of class " + ShortTypeName(type));
        return *it->second;
    }

    // Re-entering the active state's class exits and enters it again.
    void EnterState(const std::type_info& type) override {
        IAdvancedState& next = GetState(type);
        if (_activeState) _activeState->Exit();
        _activeState = &next;
        next.Enter();
    }

    // Entering a machine enters its default state.
    void Enter() override {
        const IAdvancedState& first = DefaultState();
        EnterState(typeid(first));
    }

    // Leaves the machine without an active state.
    void Exit() override {
        if (!_activeState) return;
        IAdvancedState* active = std::exchange(_activeState, nullptr);
        active->Exit();
    }

    IAdvancedState* ActiveState() const { return _activeState; }

private:
    std::vector<std::shared_ptr<IAdvancedState>> _stateArray;
    std::unique_ptr<std::unordered_map<std::type_index, IAdvancedState*>> _states;
    IAdvancedState* _activeState = nullptr;
    IAdvancedStateMachine* _parentStateMachine = nullptr;
};
