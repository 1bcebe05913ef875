#pragma once
// Turns the shared zoom multiplier into the gameplay virtual camera's field
// of view: the default field of view times the multiplier.
#include "core/values/ValueAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

class CameraZoomApplier : public engine::Behaviour {
public:
    void Setup(FloatAsset* multiplier, engine::VirtualCamera* camera, float defaultFov) {
        _multiplier = multiplier;
        _virtualCamera.Reset(camera);
        _defaultFOV = defaultFov;
    }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<CameraZoomApplier>& t) {
        t.Field("_multiplier", &CameraZoomApplier::_multiplier)
            .Field("_virtualCamera", &CameraZoomApplier::_virtualCamera)
            .Field("_defaultFOV", &CameraZoomApplier::_defaultFOV);
    }

private:
    void Apply(float multiplier);

    FloatAsset* _multiplier = nullptr;
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    float _defaultFOV = 60;
    engine::EventHandle _changed;
};
