/*
 * Derives a state's name from its runtime class, so subclasses need not supply one.
 */
#include "core/statemachines/table/BaseState.h"

#include <typeinfo>

#include "core/extensions/TypeName.h"

namespace ZanthGames::StateMachine_V2 {

std::string BaseState::StateName() const { return ShortTypeName(typeid(*this)); }

}  // namespace ZanthGames::StateMachine_V2
