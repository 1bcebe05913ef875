#pragma once
// Typed access to a machine's states.
#include <stdexcept>
#include <typeindex>

#include "core/statemachines/table/StateMachine.h"

namespace ZanthGames::StateMachine_V2 {

class StateMachineUtilities {
public:
    // The state of class T; throws when the machine has none.
    template <class T> static T& GetState(const StateMachine& machine) {
        const auto it = machine.Nodes().find(std::type_index(typeid(T)));
        if (it == machine.Nodes().end()) throw std::out_of_range("The state machine has no state of the asked class");
        return static_cast<T&>(it->second->State());
    }
};

}  // namespace ZanthGames::StateMachine_V2
