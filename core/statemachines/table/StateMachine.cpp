/*
 * Builds a graph of nodes, one per runtime class of state, and moves along its guarded edges.
 * Adding a transition registers the states it names; Update then lets GetTransition choose an edge
 * and ChangeState follow it.
 */
#include "core/statemachines/table/StateMachine.h"

#include <stdexcept>
#include <typeinfo>

#include "core/extensions/TypeName.h"

namespace ZanthGames::StateMachine_V2 {

void StateMachine::StateNode::AddTransition(std::shared_ptr<IState> to, std::shared_ptr<IPredicate> condition) {
    _transitions.push_back(std::make_unique<Transition>(std::move(to), std::move(condition)));
}

void StateMachine::AddTransition(const std::shared_ptr<IState>& from, const std::shared_ptr<IState>& to,
                                 std::shared_ptr<IPredicate> condition) {
    StateNode& fromNode = GetOrAddNode(from);
    // This insertion may rehash the map, yet fromNode stays valid because each node lives in its
    // own heap allocation.
    StateNode& toNode = GetOrAddNode(to);
    fromNode.AddTransition(toNode.StatePointer(), std::move(condition));
}

void StateMachine::AddAnyTransition(const std::shared_ptr<IState>& to, std::shared_ptr<IPredicate> condition) {
    StateNode& toNode = GetOrAddNode(to);
    _anyTransition.push_back(std::make_unique<Transition>(toNode.StatePointer(), std::move(condition)));
}

StateMachine::StateNode& StateMachine::GetOrAddNode(const std::shared_ptr<IState>& state) {
    // The state must not be null: typeid on a dereferenced null pointer throws. For a new class,
    // operator[] inserts an empty slot that the next line fills.
    auto& node = _nodes[std::type_index(typeid(*state))];
    if (!node) node = std::make_unique<StateNode>(state);
    return *node;
}

StateMachine::StateNode& StateMachine::NodeOf(const IState& state) const {
    const auto it = _nodes.find(std::type_index(typeid(state)));
    if (it == _nodes.end())
        throw std::out_of_range("The state machine has no state of class " + ShortTypeName(typeid(state)));
    return *it->second;
}

void StateMachine::SetState(const IState& state) {
    StateNode& node = NodeOf(state);
    _currentNode = &node;
    node.State().OnEnter();
}

void StateMachine::ChangeState(const IState& state) {
    // Compares addresses, so an edge back to the current state runs neither OnExit nor OnEnter.
    if (_currentNode && &state == &_currentNode->State()) return;
    // Looked up before OnExit, so an unknown class throws while the current state is still
    // entered.
    StateNode& next = NodeOf(state);
    if (_currentNode) _currentNode->State().OnExit();
    next.State().OnEnter();
    _currentNode = &next;
}

const ITransition* StateMachine::GetTransition() const {
    for (const auto& transition : _anyTransition)
        if (transition->Condition().Evaluate()) return transition.get();
    if (_currentNode)
        for (const auto& transition : _currentNode->Transitions())
            if (transition->Condition().Evaluate()) return transition.get();
    return nullptr;
}

void StateMachine::Update() {
    if (const ITransition* transition = GetTransition()) ChangeState(transition->To());
    // A state entered just above also gets its first Update in this same call.
    if (_currentNode) _currentNode->State().Update();
}

}  // namespace ZanthGames::StateMachine_V2
