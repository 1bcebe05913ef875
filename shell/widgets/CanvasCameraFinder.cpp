/*
 * Runs once, in Awake, and leaves the canvas as it was if there is no canvas or main camera.
 */
#include "shell/widgets/CanvasCameraFinder.h"

#include "core/components/MainCamera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void CanvasCameraFinder::Awake() {
    auto* canvas = GetComponent<engine::Canvas>();
    engine::Component* camera = MainCamera::Camera();
    if (canvas && camera) canvas->SetWorldCamera(&camera->gameObject());
}
