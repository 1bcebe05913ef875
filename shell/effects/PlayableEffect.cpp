#include "shell/effects/PlayableEffect.h"

#include "shell/effects/PlayableManager.h"

void PlayableEffect::Play() {
    // Without a point of its own it plays where it stands.
    const engine::Transform& point = _playablePoint ? *_playablePoint : transform();
    PlayableManager::PlayAtPosition(_playableId, point.position());
}
