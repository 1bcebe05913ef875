#pragma once
// Registers build sites, their trigger, display and unlocker.
void RegisterBuildSiteTypes();
