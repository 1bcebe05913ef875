/*
 * Links a seat to the seat registry and builds its cycle of ready, occupied and dirty. The states
 * set the flags that the transitions test, and each change is noted with the registry so that it
 * does not go on using an outdated answer about free seats.
 */
#include "operations/activities/TableSpot.h"

#include <memory>

#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/TableSpotStates.h"

bool TableSpot::IsFree() const { return CustomerActivityBase::IsFree() && IsInState<TableSpotReadyState>(); }

void TableSpot::Register() {
    if (TableManager* manager = TableManager::Board()) manager->Register(this);
}

void TableSpot::OnAvailabilityChanged() {
    if (TableManager* manager = TableManager::Board(false)) manager->NoteSeatChanged();
}

// Quietly: when the scene goes, its registry may have gone first.
void TableSpot::Deregister() {
    if (TableManager* manager = TableManager::Board(false)) manager->Deregister(this);
}

void TableSpot::InitializeStateMachine() {
    auto ready = std::make_shared<TableSpotReadyState>(*this);
    auto occupied = std::make_shared<TableSpotOccupiedState>(*this);
    auto dirty = std::make_shared<TableSpotDirtyState>(*this);
    auto& machine = NewStateMachine();
    machine.AddTransition(ready, occupied, [this] { return IsOccupied(); });
    machine.AddTransition(occupied, dirty, [this] { return !IsOccupied(); });
    machine.AddTransition(dirty, ready, [this] { return IsClean(); });
    // Starting in ready makes the seat usable without any supplies, unlike a room, which starts
    // unready.
    machine.SetState(*ready);
}
