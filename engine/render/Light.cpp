/*
 * Enters lights in the render scene's list while they are enabled and picks the main directional
 * light from that list. Both OnDisable and the destructor take the light out, so the scene is not
 * left with a pointer to a destroyed one.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderScene.h"

namespace engine {

void Light::SetShadowStrength(float s) { _shadowStrength = std::clamp(s, 0.0f, 1.0f); }

Light* Light::MainDirectional() {
    RenderScene* scene = RenderScene::Find();
    if (!scene) return nullptr;
    Light* best = nullptr;
    // The comparison is strict, so of two equally bright lights the one listed first wins.
    for (Light* l : scene->lights())
        if (l->type() == LightType::Directional && (!best || l->intensity() > best->intensity())) best = l;
    return best;
}

void Light::OnEnable() {
    if (auto* scene = RenderScene::Current()) RenderScene::Add(scene->_lights, this);
}

void Light::OnDisable() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_lights, this);
}

Light::~Light() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_lights, this);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("_type", &Light::_type)
        .Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity)
        .Field("_shadows", &Light::_shadows)
        .Field("_shadowStrength", &Light::_shadowStrength)
        .Field("_cullingMask", &Light::_cullingMask);
}

}  // namespace engine
