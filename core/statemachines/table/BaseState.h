#pragma once
// Base of the game's concrete states; each keeps a reference to its owner.
#include "core/statemachines/table/IState.h"

namespace ZanthGames::StateMachine_V2 {

class BaseState : public IState {
public:
    // The state's own class name ("RoomDirtyState").
    std::string StateName() const override;
};

}  // namespace ZanthGames::StateMachine_V2
