#pragma once
// Registers the settings store, its default assets and the appliers.
void RegisterShellSettingsTypes();
