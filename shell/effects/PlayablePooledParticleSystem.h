#pragma once
// A pooled particle burst.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "shell/effects/PlayablePooledObject.h"

class PlayablePooledParticleSystem : public PlayablePooledObject {
public:
    // From the start: a reused object bursts again even if its last burst is still fading.
    void Play() override;

    engine::ParticleSystem* Particles() const { return particles.get(); }

    static void Reflect(engine::TypeBuilder<PlayablePooledParticleSystem>& t) {
        t.Base<PlayablePooledObject>("PlayablePooledObject").Field("particles", &PlayablePooledParticleSystem::particles);
    }

protected:
    engine::Ref<engine::ParticleSystem> particles;
};
