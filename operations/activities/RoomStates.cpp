/*
 * Sets the room's flags as states change and starts what each waits for: supplies when unready,
 * clearing away when dirty.
 */
#include "operations/activities/RoomStates.h"

#include "operations/activities/Room.h"

void RoomUnreadyState::OnEnter() {
    // Cleared before requesting, so a fulfilment arriving during the requests is not overwritten.
    _room.SetIsReady(false);
    _room.SetIsClean(true);
    _room.RequestSupply();
}
void RoomUnreadyState::OnExit() { _room.SetIsReady(true); }

void RoomReadyState::OnEnter() {
    _room.SetIsReady(true);
    _room.SetIsOccupied(false);
    _room.SetIsClean(true);
}

void RoomOccupiedState::OnEnter() {
    _room.SetIsOccupied(true);
    _room.ReleaseReservation();
}
void RoomOccupiedState::OnExit() { _room.SetIsOccupied(false); }

void RoomDirtyState::OnEnter() {
    _room.SetIsClean(false);
    _room.MakeDirty();
}
void RoomDirtyState::OnExit() { _room.SetIsClean(true); }
