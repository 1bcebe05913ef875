#pragma once
// The cleaner's states: at home looking for a dirty job, at the claimed
// spot taking its items, at a transformator unloading them kind by kind.
#include <optional>

#include "core/statemachines/table/BaseState.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyTransformator.h"

class AssistantCleaner;

class AssistantCleaner_SearchingState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantCleaner_SearchingState(AssistantCleaner& cleaner) : _assistantCleaner(cleaner) {}
    void OnEnter() override;
    // A claim made here is acted on at the next update.
    void Update() override;
    void OnExit() override {}

private:
    AssistantCleaner& _assistantCleaner;
};

class AssistantCleaner_CleaningState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantCleaner_CleaningState(AssistantCleaner& cleaner) : _assistantCleaner(cleaner) {}
    // A job lost before it gets there is dropped at once (the cleaner checks again every frame).
    void OnEnter() override;
    void Update() override {}
    void OnExit() override { Unsubscribe(); }
    // The spot has been emptied: the job is done.
    void HandleCleaning();

private:
    void Unsubscribe();

    AssistantCleaner& _assistantCleaner;
    engine::Ref<SupplyProvidingSpot> _subscribedSpot;
    engine::EventHandle _providedHandle;
};

class AssistantCleaner_TransformingSupplyState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit AssistantCleaner_TransformingSupplyState(AssistantCleaner& cleaner) : _assistantCleaner(cleaner) {}
    void OnEnter() override;
    // Once the kind it came for is unloaded, it moves on to the next kind's transformator.
    void Update() override;
    void OnExit() override { _transformator.Reset(); }

    SupplyTransformator* Transformator() const { return _transformator.get(); }

private:
    void ChooseTransformator();

    AssistantCleaner& _assistantCleaner;
    engine::Ref<SupplyTransformator> _transformator;
    std::optional<SupplySpecification> _unloadedKind;
};
