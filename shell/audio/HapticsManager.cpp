/*
 * Passes haptic presets to the engine's current haptics object, after a support check whose answer
 * is kept.
 */
#include "shell/audio/HapticsManager.h"

bool HapticsManager::HapticsSupported() {
    // A no is kept as well, even one that came from having no haptics object at the time.
    if (!_hapticsSupported) {
        engine::Haptics* haptics = engine::Haptics::Current();
        _hapticsSupported = haptics && haptics->IsSupported();
    }
    return *_hapticsSupported;
}

void HapticsManager::Haptic(HapticType type) {
    if (!HapticsSupported()) return;
    // Only the answer is cached, so the object is fetched anew and may be null.
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->Play(type);
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->SetEnabled(enabled);
}
