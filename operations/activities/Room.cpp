/*
 * Connects a hotel room to its registry and its request spots, and builds its cycle of unready,
 * ready, occupied and dirty. Events from the spots set flags, and the machine's transitions read
 * those flags when it is updated. Changes to flags, state or reservation are passed to the
 * registry, which then looks at its rooms again.
 */
#include "operations/activities/Room.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/RoomStates.h"
#include "operations/spots/SupplyRequestSpot.h"

namespace {
engine::Event<>& FulfilledEvent(SupplyRequestSpot& spot) { return spot.OnRequestFullfiled(); }
}  // namespace

bool Room::IsFree() const { return CustomerActivityBase::IsFree() && !_isReserved && IsInState<RoomReadyState>(); }

void Room::Register() {
    if (RoomManager* manager = RoomManager::Board()) manager->Register(this);
}

void Room::OnAvailabilityChanged() {
    if (RoomManager* manager = RoomManager::Board(false)) manager->NoteRoomChanged();
}

// A reservation is part of being free, so it counts as a change too.
void Room::SetReserved(bool value) {
    if (_isReserved == value) return;
    _isReserved = value;
    OnAvailabilityChanged();
}

// Quietly: when the scene goes, its registry may have gone first.
void Room::Deregister() {
    if (RoomManager* manager = RoomManager::Board(false)) manager->Deregister(this);
}

// The base Awake is not called, since its one step is done here. Calling it as well would
// subscribe to each dirty spot twice and list it twice in Spots.
void Room::Awake() {
    InitializeRequestSpots();
    InitializeDirtySpots();
}

void Room::OnDestroy() {
    _supplyRequestSpots.Unsubscribe(FulfilledEvent);
    CustomerActivityBase::OnDestroy();
}

void Room::InitializeRequestSpots() {
    _supplyRequestSpots.Subscribe(gameObject().GetComponentsInChildren<SupplyRequestSpot>(), FulfilledEvent,
                                  [this] { CheckSupplyRequest(); });
}

void Room::RequestSupply() {
    for (SupplyRequestSpot* spot : _supplyRequestSpots.Spots()) spot->Request();
}

void Room::CheckSupplyRequest() {
    const std::vector<SupplyRequestSpot*> spots = _supplyRequestSpots.Spots();
    // With two request spots, the first fulfilment leaves the room unready and the second makes it
    // ready.
    SetIsReady(std::all_of(spots.begin(), spots.end(), [](const SupplyRequestSpot* spot) { return spot->RequestFullfilled(); }));
}

void Room::InitializeStateMachine() {
    auto unready = std::make_shared<RoomUnreadyState>(*this);
    auto ready = std::make_shared<RoomReadyState>(*this);
    auto occupied = std::make_shared<RoomOccupiedState>(*this);
    auto dirty = std::make_shared<RoomDirtyState>(*this);
    auto& machine = NewStateMachine();
    machine.AddTransition(unready, ready, [this] { return IsReady(); });
    machine.AddTransition(ready, occupied, [this] { return IsOccupied(); });
    machine.AddTransition(occupied, dirty, [this] { return !IsOccupied(); });
    // Entering the dirty state clears the clean flag, so this waits until the dirty spots are
    // emptied.
    machine.AddTransition(dirty, unready, [this] { return IsClean(); });
    // Entered last, once the transitions exist. Its OnEnter sends the first supply requests, whose
    // fulfilment the room has listened for since Awake.
    machine.SetState(*unready);
}
