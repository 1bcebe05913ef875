/*
 * Restarts the particle system, or does nothing when none is set.
 */
#include "shell/effects/PlayablePooledParticleSystem.h"

void PlayablePooledParticleSystem::Play() {
    if (!particles) return;
    particles->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    particles->Play();
}
