#pragma once
// Registers the world's classes (unlockables).
void RegisterWorldTypes();
