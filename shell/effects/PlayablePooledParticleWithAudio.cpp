/*
 * Bursts through the base class, then sounds at the object's current position.
 */
#include "shell/effects/PlayablePooledParticleWithAudio.h"

#include "shell/audio/AudioManager.h"

void PlayablePooledParticleWithAudio::Play() {
    PlayablePooledParticleSystem::Play();
    AudioManager::PlayAtPosition(_playableAudioId, Transform().position());
}
