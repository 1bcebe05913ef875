#pragma once
// Points its canvas at the main camera at creation, for canvases drawn by a camera.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class CanvasCameraFinder : public engine::Behaviour {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<CanvasCameraFinder>&) {}
};
