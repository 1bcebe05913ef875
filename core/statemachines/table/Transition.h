/*
 * Ties a target state to the guard that opens the way to it. The edge shares ownership of both, so
 * they live at least as long as it does.
 */
#pragma once
// A guarded edge to a state; fixed once made.
#include <memory>

#include "core/statemachines/table/IState.h"
#include "core/statemachines/table/Predicate.h"

namespace ZanthGames::StateMachine_V2 {

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual IState& To() const = 0;
    virtual const IPredicate& Condition() const = 0;
};

class Transition final : public ITransition {
public:
    // Neither pointer may be null, because To and Condition dereference them to return references.
    Transition(std::shared_ptr<IState> to, std::shared_ptr<IPredicate> condition)
        : _to(std::move(to)), _condition(std::move(condition)) {}
    IState& To() const override { return *_to; }
    const IPredicate& Condition() const override { return *_condition; }

private:
    std::shared_ptr<IState> _to;
    std::shared_ptr<IPredicate> _condition;
};

}  // namespace ZanthGames::StateMachine_V2
