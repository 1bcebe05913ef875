#pragma once
// Registers the rooms, seats, tables and their registries.
void RegisterActivitiesTypes();
