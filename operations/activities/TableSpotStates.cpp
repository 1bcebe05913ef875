/*
 * Sets the seat flags that its transitions and IsFree read.
 */
#include "operations/activities/TableSpotStates.h"

#include "operations/activities/TableSpot.h"

void TableSpotReadyState::OnEnter() {
    _tableSpot.SetIsReady(true);
    _tableSpot.SetIsOccupied(false);
    _tableSpot.SetIsClean(true);
}

void TableSpotOccupiedState::OnEnter() {
    _tableSpot.SetIsReady(false);
    _tableSpot.SetIsOccupied(true);
}
void TableSpotOccupiedState::OnExit() { _tableSpot.SetIsOccupied(false); }

void TableSpotDirtyState::OnEnter() {
    // Cleared before the items are put out; the flag left true by the ready state would otherwise
    // end the dirty state at once.
    _tableSpot.SetIsClean(false);
    _tableSpot.MakeDirty();
}
void TableSpotDirtyState::OnExit() { _tableSpot.SetIsClean(true); }
