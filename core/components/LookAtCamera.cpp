/*
 * Turns the object once per LateUpdate by aiming it at a point on its far side from the camera.
 */
#include "core/components/LookAtCamera.h"

#include "core/components/MainCamera.h"
#include "engine/core/Transform.h"

void LookAtCamera::LateUpdate() {
    if (!MainCamera::Transform()) return;
    engine::Transform& own = transform();
    // Equals own + 2 * (own - camera): object at x 5 and camera at x 2 give 11.
    own.LookAt(3.0f * own.position() - 2.0f * MainCamera::Position());
}
