/*
 * Runs the life of one room or seat: Start builds the subclass's machine, Update steps it, and
 * events from the dirty spots below the object decide when it is clean again. Flag changes and
 * state changes both end in OnAvailabilityChanged, because IsFree can depend on either.
 */
#include "operations/activities/CustomerActivityBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "operations/spots/SupplyProvidingSpot.h"

namespace {
engine::Event<>& ProvidedEvent(SupplyProvidingSpot& spot) { return spot.OnProvided(); }
}  // namespace

void CustomerActivityBase::Awake() { InitializeDirtySpots(); }

void CustomerActivityBase::InitializeDirtySpots() {
    _dirtyProvidingSpots.Subscribe(gameObject().GetComponentsInChildren<SupplyProvidingSpot>(), ProvidedEvent,
                                   [this] { CheckRoomCleaned(); });
}

void CustomerActivityBase::OnDestroy() { _dirtyProvidingSpots.Unsubscribe(ProvidedEvent); }

void CustomerActivityBase::CheckRoomCleaned() {
    const std::vector<SupplyProvidingSpot*> spots = _dirtyProvidingSpots.Spots();
    // One spot out of three still answering Provided keeps the activity dirty. Destroyed spots are
    // left out of the list, so they cannot hold it back.
    SetFlag(_isClean, std::none_of(spots.begin(), spots.end(), [](const SupplyProvidingSpot* spot) { return spot->Provided(); }));
}

void CustomerActivityBase::MakeDirty() { MakeActivityDirty(_onGarbageShouldClear, _dirtyProvidingSpots.Spots()); }

ZanthGames::StateMachine_V2::StateMachine& CustomerActivityBase::NewStateMachine() {
    _stateMachine = std::make_unique<ZanthGames::StateMachine_V2::StateMachine>();
    OnAvailabilityChanged();
    return *_stateMachine;
}

void CustomerActivityBase::Start() {
    InitializeStateMachine();
    // Reported again because NewStateMachine made its report before the subclass had set the first
    // state.
    OnAvailabilityChanged();
}

void CustomerActivityBase::Update() {
    if (!_stateMachine) return;
    const auto* before = _stateMachine->CurrentNode();
    _stateMachine->Update();
    // SetFlag reports the flags, but a move to another state is noticed only by this comparison.
    if (_stateMachine->CurrentNode() != before) OnAvailabilityChanged();
}

std::string CustomerActivityBase::CurrentStateName() const {
    const auto* node = _stateMachine ? _stateMachine->CurrentNode() : nullptr;
    return node ? node->State().StateName() : std::string();
}
