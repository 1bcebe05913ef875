#include "shell/effects/EffectsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/effects/PlayableEffect.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayablePooledParticleSystem.h"
#include "shell/effects/PlayableTextFadeAway.h"
#include "shell/effects/PlayableTextWithImageAnimation.h"
#include "shell/effects/PlayableUIButtonAlert.h"

void RegisterEffectsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<PlayablePooledObjectEntry>("PlayablePooledObjectEntry");
    registry.Add<PlayablePooledObjectDatabase>("PlayablePooledObjectDatabase");
    registry.Add<PlayableManager::PlayableIdToDefaultParent>("PlayableManager.PlayableIdToDefaultParent");
    registry.Add<PlayableManager>("PlayableManager");
    registry.Add<PlayablePooledParticleSystem>("PlayablePooledParticleSystem");
    registry.Add<PlayableTextFadeAway>("PlayableTextFadeAway");
    registry.Add<PlayableTextWithImageAnimation>("PlayableTextWithImageAnimation");
    registry.Add<PlayableUIButtonAlert>("PlayableUIButtonAlert");
    registry.Add<PlayableEffect>("PlayableEffect");
}
