#pragma once
// Registers the pay spots and their trigger, label, warning, save and unlocker.
void RegisterPaySpotTypes();
