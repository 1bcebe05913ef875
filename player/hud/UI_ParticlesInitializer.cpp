/*
 * Plays each listed effect Count times at once, at a position read a single time in Start.
 */
#include "player/hud/UI_ParticlesInitializer.h"

#include "shell/effects/PlayableManager.h"

void UI_ParticlesInitializer::Start() {
    const glm::vec3 position = _playPosition ? _playPosition->position() : transform().position();
    for (const PlayableIdAndCount& entry : _uiParticleIds)
        for (int i = 0; i < entry.Count; ++i) PlayableManager::PlayAtPosition(entry.PlayableId, position);
}
