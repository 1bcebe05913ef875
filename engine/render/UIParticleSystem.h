#pragma once
// Draws the particle system on the same object inside its canvas, in the
// graphic's place among its siblings, instead of in the 3D pass. Particle
// positions and sizes are read in the object's space, so a local-space
// system under a screen canvas moves and scales with its rectangle.
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIParticleSystem final : public Graphic {
public:
    ParticleSystem* particleSystem() const { return _particleSystem.get(); }

    // Stops emitting (live particles fade out on their own).
    void StopEmission();
    // Stops and starts again from the beginning of the cycle, bursts included.
    void RestartEmission();

    bool CollectQuads(std::vector<UiQuad>& out) const override;
    // Particles never catch pointers.
    bool Raycast(glm::vec2) const override { return false; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<UIParticleSystem>& t);

private:
    Ref<ParticleSystem> _particleSystem;
};

}  // namespace engine
