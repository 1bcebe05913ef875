#pragma once
// A pooled particle burst that also plays a sound where it bursts.
#include <string>

#include "shell/effects/PlayablePooledParticleSystem.h"

class PlayablePooledParticleWithAudio : public PlayablePooledParticleSystem {
public:
    void Play() override;

    static void Reflect(engine::TypeBuilder<PlayablePooledParticleWithAudio>& t) {
        t.Base<PlayablePooledParticleSystem>("PlayablePooledParticleSystem")
            .Field("_playableAudioId", &PlayablePooledParticleWithAudio::_playableAudioId);
    }

private:
    std::string _playableAudioId;
};
