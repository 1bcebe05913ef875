#pragma once
// Appliers of the drawing settings: the frame-rate limit (by index into a
// table of limits, or the older 60/30 switch), the render scale and shadows.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "shell/settings/SettingApplierBase.h"

// The value is an index into `_fpsLimits`; a negative limit there means the
// screen's refresh rate.
class FpsSettingApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    void SetFpsLimits(std::vector<int> limits) { _fpsLimits = std::move(limits); }

    static void Reflect(engine::TypeBuilder<FpsSettingApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase").Field("_fpsLimits", &FpsSettingApplier::_fpsLimits);
    }

private:
    std::vector<int> _fpsLimits;
};

// The earlier on/off frame-rate cap: 60 when on, 30 when off.
class FpsSettingApplierOLD : public engine::Behaviour {
public:
    static constexpr int FPS_CAP_ON = 60;
    static constexpr int FPS_CAP_OFF = 30;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<FpsSettingApplierOLD>& t) {
        t.Field("_fpsCapSettingId", &FpsSettingApplierOLD::_fpsCapSettingId);
    }

private:
    void Apply(const std::string& value);
    std::string _fpsCapSettingId;
    engine::EventHandle _listener;
};

// Appliers of the render pipeline's settings; here the engine's drawing settings.
class RenderPipelineSettingApplierBase : public SettingApplierBase {
public:
    static void Reflect(engine::TypeBuilder<RenderPipelineSettingApplierBase>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase");
    }
};

class RenderScaleSettingApplier : public RenderPipelineSettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    static void Reflect(engine::TypeBuilder<RenderScaleSettingApplier>& t) {
        t.Base<RenderPipelineSettingApplierBase>("RenderPipelineSettingApplierBase");
    }
};

// Soft shadows when on, none when off.
class ShadowsSettingApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    void SetLights(std::vector<engine::Ref<engine::Light>> lights) { _lights = std::move(lights); }

    static void Reflect(engine::TypeBuilder<ShadowsSettingApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase").Field("_lights", &ShadowsSettingApplier::_lights);
    }

private:
    std::vector<engine::Ref<engine::Light>> _lights;
};
