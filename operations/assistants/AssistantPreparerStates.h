#pragma once
// The preparer's states: at home looking for a request, at the dispenser
// of the requested kind, at the request spot handing the items over.
#include "core/statemachines/table/BaseState.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "operations/spots/SupplyRequestSpot.h"

class AssistantPreparer;

class AssistantPreparer_SearchingState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantPreparer_SearchingState(AssistantPreparer& preparer) : _assistantPreparer(preparer) {}
    // Whatever request it still held is given up here.
    void OnEnter() override;
    void Update() override;
    void OnExit() override {}

private:
    AssistantPreparer& _assistantPreparer;
};

class AssistantPreparer_CollectingState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantPreparer_CollectingState(AssistantPreparer& preparer) : _assistantPreparer(preparer) {}
    void OnEnter() override;
    // Without a dispenser of the kind it waits where it stands, looking again each frame.
    void Update() override;
    void OnExit() override {}

private:
    void GoToDispenser();

    AssistantPreparer& _assistantPreparer;
};

class AssistantPreparer_PreparingState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantPreparer_PreparingState(AssistantPreparer& preparer) : _assistantPreparer(preparer) {}
    void OnEnter() override;
    void Update() override {}
    void OnExit() override;
    void HandleRequestFulfilled();

private:
    AssistantPreparer& _assistantPreparer;
    engine::Ref<SupplyRequestSpot> _subscribedSpot;
    engine::EventHandle _fulfilledHandle;
};
