/*
 * Derives a state's name from its typeid, shortened by ShortTypeName.
 */
#include "core/StateMachine_V2/BaseState.h"

#include <typeinfo>

#include "core/TypeName.h"

namespace ZanthGames::StateMachine_V2 {

std::string BaseState::StateName() const { return ShortTypeName(typeid(*this)); }

}  // namespace ZanthGames::StateMachine_V2
