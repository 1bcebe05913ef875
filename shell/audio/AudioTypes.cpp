/*
 * Adds the clip entry, the clip database, the audio manager and the button haptic to the shared
 * type registry, each under its class name.
 */
#include "shell/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/audio/AudioClipDatabase.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/HapticOnButtonPress.h"

void RegisterShellAudioTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<AudioClipData>("AudioClipData");
    registry.Add<AudioClipDatabase>("AudioClipDatabase");
    registry.Add<AudioManager>("AudioManager");
    registry.Add<HapticOnButtonPress>("HapticOnButtonPress");
}
