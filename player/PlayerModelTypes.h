#pragma once
// Registers the wallet's and the units' classes (resources, stats, modifiers).
void RegisterPlayerModelTypes();
