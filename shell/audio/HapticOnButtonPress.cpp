/*
 * Finds the button beside it in Start, plays the chosen haptic from its click event, and
 * unsubscribes in OnDestroy.
 */
#include "shell/audio/HapticOnButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void HapticOnButtonPress::Start() {
    button.Reset(gameObject().GetComponent<engine::Button>());
    if (!button) {
        engine::Log::Warning("No Button component found on " + gameObject().name(), this);
        return;
    }
    _click = button->onClick().AddListener([this] { HapticsManager::Haptic(_hapticType); });
}

void HapticOnButtonPress::OnDestroy() {
    // Null when Start found no button, and then there is nothing to unsubscribe.
    if (button) button->onClick().RemoveListener(_click);
}
