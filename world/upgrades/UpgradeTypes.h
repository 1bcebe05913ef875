#pragma once
// Registers the stat-upgrade model's classes (stat assets, upgrade kinds, groups).
void RegisterUpgradeTypes();
