#pragma once
// A pooled particle burst drawn in the UI (coins bursting over a button),
// with a flat sound.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/UIParticleSystem.h"
#include "shell/effects/PlayablePooledObject.h"

class PlayablePooledUIParticleWithAudio : public PlayablePooledObject {
public:
    void Play() override;
    // Moves there and bursts, silently.
    void PlayWithoutAudio(const glm::vec3& position);

    engine::UIParticleSystem* UIParticles() const { return _uiParticleSystem.get(); }

    static void Reflect(engine::TypeBuilder<PlayablePooledUIParticleWithAudio>& t) {
        t.Base<PlayablePooledObject>("PlayablePooledObject")
            .Field("_uiParticleSystem", &PlayablePooledUIParticleWithAudio::_uiParticleSystem)
            .Field("_playableAudioId", &PlayablePooledUIParticleWithAudio::_playableAudioId);
    }

private:
    void RestartEmission();

    engine::Ref<engine::UIParticleSystem> _uiParticleSystem;
    std::string _playableAudioId;
};
