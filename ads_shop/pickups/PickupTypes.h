#pragma once
// Registers the rewarded offers, pickups, effects bar and pickup schedule.
void RegisterPickupTypes();
