/*
 * Restarts a UI particle emission, with a sound through Play or silently at a given position
 * through PlayWithoutAudio.
 */
#include "shell/effects/PlayablePooledUIParticleWithAudio.h"

#include "shell/audio/AudioManager.h"

void PlayablePooledUIParticleWithAudio::RestartEmission() {
    if (!_uiParticleSystem) return;
    // A reused object may still be emitting, so that run ends first.
    _uiParticleSystem->StopEmission();
    _uiParticleSystem->RestartEmission();
}

void PlayablePooledUIParticleWithAudio::Play() {
    RestartEmission();
    AudioManager::Play(_playableAudioId);
}

void PlayablePooledUIParticleWithAudio::PlayWithoutAudio(const glm::vec3& position) {
    Transform().SetPosition(position);
    RestartEmission();
}
