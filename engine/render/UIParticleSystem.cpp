/*
 * Turns live particles into canvas quads and passes emission commands on to the particle system.
 * Awake picks the system and marks it as drawn in the canvas, OnDestroy takes the mark off again,
 * and CollectQuads reads the system without changing it.
 */
#include "engine/render/UIParticleSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void UIParticleSystem::Awake() {
    Graphic::Awake();
    // A system already set, such as through the reflected field, wins over the one on this object.
    if (!_particleSystem) _particleSystem.Reset(GetComponent<ParticleSystem>());
    if (_particleSystem) _particleSystem->SetDrawnInCanvas(true);
}

void UIParticleSystem::OnDestroy() {
    if (_particleSystem) _particleSystem->SetDrawnInCanvas(false);
}

void UIParticleSystem::StopEmission() {
    if (_particleSystem) _particleSystem->Stop(ParticleStopBehavior::StopEmitting);
}

void UIParticleSystem::RestartEmission() {
    if (!_particleSystem) return;
    _particleSystem->Stop(ParticleStopBehavior::StopEmitting);
    _particleSystem->Play();
}

bool UIParticleSystem::CollectQuads(std::vector<UiQuad>& out) const {
    const ParticleSystem* system = _particleSystem.get();
    if (!system) return true;
    const bool local = system->simulationSpace() == ParticleSimulationSpace::Local;
    const glm::mat4& toWorld = system->transform().localToWorldMatrix();
    const float scale = glm::length(glm::vec3(toWorld[0]));
    const Color tint = drawColor();
    out.reserve(out.size() + system->particles().size());
    for (const Particle& p : system->particles()) {
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        const Color c = system->ColorOf(p);
        // A local particle of size 2 under scale 3 gets half-size 2 * 0.5 * 3 = 3; in world space
        // it stays 1, as the object's scale plays no part.
        out.push_back({glm::vec2(centre), system->SizeOf(p) * 0.5f * (local ? scale : 1.0f),
                       Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a)});
    }
    return true;
}

void UIParticleSystem::Reflect(TypeBuilder<UIParticleSystem>& t) {
    t.Base<Graphic>("Graphic").Field("_particleSystem", &UIParticleSystem::_particleSystem);
}

}  // namespace engine
