#pragma once
// A state of the transition-table machine.
#include <string>

namespace ZanthGames::StateMachine_V2 {

class IState {
public:
    virtual ~IState() = default;
    virtual std::string StateName() const = 0;
    virtual void OnEnter() = 0;
    virtual void Update() = 0;
    virtual void OnExit() = 0;
};

}  // namespace ZanthGames::StateMachine_V2
