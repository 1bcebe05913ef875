#pragma once
// Registers the gameplay camera's components.
void RegisterShellCameraTypes();
