/*
 * Maps each state's concrete class to the state and forwards Update to the active one; nothing is
 * active until the first Enter.
 */
#include "core/statemachines/flat/StateMachine.h"

#include <stdexcept>

#include "core/extensions/TypeName.h"

namespace ZanthGames::StateMachine {

void StateMachine::Initialize(const std::vector<std::shared_ptr<IState>>& states) {
    std::unordered_map<std::type_index, std::shared_ptr<IState>> byClass;
    for (const auto& state : states) {
        const std::type_info& type = typeid(*state);
        if (!byClass.emplace(std::type_index(type), state).second)
            throw std::logic_error("The state machine got two states of class " + ShortTypeName(type));
    }
    // Replaced in one move, so a duplicate class throws above with the previous map intact.
    _states = std::move(byClass);
}

void StateMachine::Update() {
    if (_activeState) _activeState->Update();
}

void StateMachine::Enter(const std::type_info& type) {
    // Looked up before the exit, so an unknown class throws while the active state stays entered.
    IState& next = GetState(type);
    if (_activeState) _activeState->Exit();
    // Set before Enter, so a state may move on from inside its own Enter.
    _activeState = &next;
    next.Enter();
}

IState& StateMachine::GetState(const std::type_info& type) {
    const auto it = _states.find(std::type_index(type));
    if (it == _states.end()) throw std::out_of_range("The state machine has no state of class " + ShortTypeName(type));
    return *it->second;
}

}  // namespace ZanthGames::StateMachine
