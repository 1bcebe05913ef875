#pragma once
// Base of components that tell code listeners, without arguments, when
// something of theirs was entered or left; subclasses decide when.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class TriggerEventsInvokerBase : public engine::Behaviour {
public:
    engine::Event<>& OnEnter() { return _onEnter; }
    engine::Event<>& OnExit() { return _onExit; }

protected:
    TriggerEventsInvokerBase() = default;
    void RaiseEnterEvent() { _onEnter.Raise(); }
    void RaiseExitEvent() { _onExit.Raise(); }

private:
    engine::Event<> _onEnter;
    engine::Event<> _onExit;
};
