#pragma once
// Registers the upgrade menu's classes (rows, menu, slide, effects, player alignment).
void RegisterUpgradeMenuTypes();
