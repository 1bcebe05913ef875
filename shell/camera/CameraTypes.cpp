/*
 * Adds CameraZoomApplier to the shared type registry under its class name.
 */
#include "shell/camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/camera/CameraZoomApplier.h"

void RegisterShellCameraTypes() { engine::TypeRegistry::Instance().Add<CameraZoomApplier>("CameraZoomApplier"); }
