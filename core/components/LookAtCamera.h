#pragma once
// Keeps labels and icons facing the viewer: after every frame's updates the
// forward axis points straight away from the main camera.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class LookAtCamera : public engine::Behaviour {
public:
    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<LookAtCamera>&) {}
};
