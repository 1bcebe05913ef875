#pragma once
// Registers the trigger-volume components: filtered triggers, counters,
// progress, layer triggers and the trigger-driven scale animations.
void RegisterTriggerTypes();
