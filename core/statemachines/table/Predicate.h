#pragma once
// Guards of transitions, evaluated every update; they must have no side effects.
#include <functional>

namespace ZanthGames::StateMachine_V2 {

class IPredicate {
public:
    virtual ~IPredicate() = default;
    virtual bool Evaluate() const = 0;
};

class FuncPredicate final : public IPredicate {
public:
    explicit FuncPredicate(std::function<bool()> func) : _func(std::move(func)) {}
    bool Evaluate() const override { return _func(); }

private:
    std::function<bool()> _func;
};

}  // namespace ZanthGames::StateMachine_V2
