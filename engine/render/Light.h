#pragma once
// A light. The renderer lights the scene with the brightest enabled
// directional light (colour x intensity, along the light's +Z) plus the
// ambient colour of RenderSettings; that light casts shadows when its
// shadow mode is Hard or Soft (soft: filtered edges).
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Behaviour {
public:
    LightType type() const { return _type; }
    void SetType(LightType t) { _type = t; }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows s) { _shadows = s; }
    // 0 (no darkening) .. 1 (full).
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float s);
    std::int32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::int32_t mask) { _cullingMask = mask; }

    // The light the renderer uses: the brightest enabled directional light, or null.
    static Light* MainDirectional();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

    static void Reflect(TypeBuilder<Light>& t);

private:
    LightType _type = LightType::Directional;
    Color _color{1.0f, 0.96f, 0.84f, 1.0f};
    float _intensity = 1;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 1;
    std::int32_t _cullingMask = -1;
};

}  // namespace engine
