#pragma once
// Registers health, chopping and weapon-vision classes.
void RegisterCombatTypes();
