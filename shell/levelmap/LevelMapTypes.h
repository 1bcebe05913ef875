#pragma once
// Registers the level-select map.
void RegisterLevelMapTypes();
