/*
 * Subscribes haptics and sounds to the stack's events in Start and drops them in OnDestroy, with
 * one handle per subscription.
 */
#include "player/stacks/PlayerStackFeedback.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "shell/audio/AudioManager.h"

void PlayerStackFeedback::PlayHaptic(ResourceObject* /*object*/) { HapticsManager::Haptic(_hapticType); }
void PlayerStackFeedback::PlayPickAudio(ResourceObject* /*object*/) { AudioManager::Play(_pickAudio); }
void PlayerStackFeedback::PlayGiveAudio(ResourceObject* /*object*/) { AudioManager::Play(_giveAudio); }

void PlayerStackFeedback::Start() {
    if (!_stack) {
        ZanthLogger::LogError("Stack feedback on " + gameObject().name() + " has no stack", this);
        return;
    }
    // Listens for the completed arrival rather than ObjectReceived, which is raised as soon as an
    // object joins the list, so the feedback waits for the landing. Objects placed by
    // InitializeWithObjects raise neither.
    _landHapticHandle = _stack->ObjectReceiveCompleted().Subscribe([this](ResourceObject* o) { PlayHaptic(o); });
    _pickAudioHandle = _stack->ObjectReceiveCompleted().Subscribe([this](ResourceObject* o) { PlayPickAudio(o); });
    _giveHapticHandle = _stack->OnGiveObject().Subscribe([this](ResourceObject* o) { PlayHaptic(o); });
    _giveAudioHandle = _stack->OnGiveObject().Subscribe([this](ResourceObject* o) { PlayGiveAudio(o); });
}

void PlayerStackFeedback::OnDestroy() {
    // The callbacks capture this, so a stack that outlives this component must not keep them.
    if (SingleColumnStack<ResourceObject>* stack = _stack.get()) {
        stack->ObjectReceiveCompleted().Unsubscribe(_landHapticHandle);
        stack->ObjectReceiveCompleted().Unsubscribe(_pickAudioHandle);
        stack->OnGiveObject().Unsubscribe(_giveHapticHandle);
        stack->OnGiveObject().Unsubscribe(_giveAudioHandle);
    }
}
