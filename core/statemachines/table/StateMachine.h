#pragma once
// The transition-table machine that drives the hotel's actors. The owner
// declares states and guarded transitions, enters the first state with
// SetState, then calls Update every frame: each update takes at most one
// transition (any-transitions first, then the current state's, each set in
// the order added) and then updates the current state.
//
// States are keyed by their class: the first instance of a class to reach
// the machine is its node, and transitions naming a later instance of that
// class lead to the first one. A state never added fails at once (throws).
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/statemachines/table/IState.h"
#include "core/statemachines/table/Predicate.h"
#include "core/statemachines/table/Transition.h"

namespace ZanthGames::StateMachine_V2 {

class StateMachine {
public:
    class StateNode {
    public:
        explicit StateNode(std::shared_ptr<IState> state) : _state(std::move(state)) {}
        IState& State() const { return *_state; }
        const std::shared_ptr<IState>& StatePointer() const { return _state; }
        const std::vector<std::unique_ptr<ITransition>>& Transitions() const { return _transitions; }
        void AddTransition(std::shared_ptr<IState> to, std::shared_ptr<IPredicate> condition);

    private:
        std::shared_ptr<IState> _state;
        std::vector<std::unique_ptr<ITransition>> _transitions;
    };

    void AddTransition(const std::shared_ptr<IState>& from, const std::shared_ptr<IState>& to,
                       std::shared_ptr<IPredicate> condition);
    void AddTransition(const std::shared_ptr<IState>& from, const std::shared_ptr<IState>& to,
                       std::function<bool()> condition) {
        AddTransition(from, to, std::make_shared<FuncPredicate>(std::move(condition)));
    }
    void AddAnyTransition(const std::shared_ptr<IState>& to, std::shared_ptr<IPredicate> condition);
    void AddAnyTransition(const std::shared_ptr<IState>& to, std::function<bool()> condition) {
        AddAnyTransition(to, std::make_shared<FuncPredicate>(std::move(condition)));
    }
    StateNode& GetOrAddNode(const std::shared_ptr<IState>& state);

    // Enters the state's node without exiting the current one.
    void SetState(const IState& state);
    // Exits the current state and enters the one of the state's class;
    // nothing when it is the current state itself. The old node stays
    // current while the new state's OnEnter runs, and if OnEnter throws.
    void ChangeState(const IState& state);
    void Update();
    // The transition the next update would take, or null.
    const ITransition* GetTransition() const;

    StateNode* CurrentNode() const { return _currentNode; }
    void SetCurrentNode(StateNode* node) { _currentNode = node; }
    const std::unordered_map<std::type_index, std::unique_ptr<StateNode>>& Nodes() const { return _nodes; }

private:
    StateNode& NodeOf(const IState& state) const;

    StateNode* _currentNode = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<StateNode>> _nodes;
    std::vector<std::unique_ptr<ITransition>> _anyTransition;
};

}  // namespace ZanthGames::StateMachine_V2
