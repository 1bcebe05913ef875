/*
 * Enters the effect and animation types into the engine's shared type registry, each under a
 * string name. The names are literals, so renaming a class in C++ leaves its registered name as it
 * was until the string is changed too. The first block holds the playable effects with their pool
 * entries and manager, the second the animation, blindfold and buff types. Nothing here creates or
 * plays an effect.
 */
#include "shell/effects/EffectsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/animation/AnimationEventsChannel.h"
#include "shell/animation/Blindfold.h"
#include "shell/animation/BuffVisuals.h"
#include "shell/animation/CharacterStepObserver.h"
#include "shell/animation/DelayedSharedAnimator.h"
#include "shell/animation/SharedPunchscaleAnimation.h"
#include "shell/animation/TransformAnimations.h"
#include "shell/effects/PlayableEffect.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayablePooledParticleSystem.h"
#include "shell/effects/PlayablePooledParticleWithAudio.h"
#include "shell/effects/PlayablePooledResourcePickup.h"
#include "shell/effects/PlayablePooledUIParticleWithAudio.h"
#include "shell/effects/PlayableTextFadeAway.h"
#include "shell/effects/PlayableTextWithImageAnimation.h"
#include "shell/effects/PlayableUIButtonAlert.h"

void RegisterEffectsTypes() {
    // A reference, so that the types go into the shared instance and not into a copy.
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<PlayablePooledObjectEntry>("PlayablePooledObjectEntry");
    registry.Add<PlayablePooledObjectDatabase>("PlayablePooledObjectDatabase");
    // A nested type is registered as Outer.Inner, with a dot where C++ writes two colons.
    registry.Add<PlayableManager::PlayableIdToDefaultParent>("PlayableManager.PlayableIdToDefaultParent");
    registry.Add<PlayableManager>("PlayableManager");
    registry.Add<PlayablePooledParticleSystem>("PlayablePooledParticleSystem");
    registry.Add<PlayablePooledParticleWithAudio>("PlayablePooledParticleWithAudio");
    registry.Add<PlayablePooledUIParticleWithAudio>("PlayablePooledUIParticleWithAudio");
    registry.Add<PlayablePooledResourcePickup>("PlayablePooledResourcePickup");
    registry.Add<PlayableTextFadeAway>("PlayableTextFadeAway");
    registry.Add<PlayableTextWithImageAnimation>("PlayableTextWithImageAnimation");
    registry.Add<PlayableUIButtonAlert>("PlayableUIButtonAlert");
    registry.Add<PlayableEffect>("PlayableEffect");

    registry.Add<BlindFoldGameEvent>("BlindFoldGameEvent");
    registry.Add<Blindfold>("Blindfold");
    registry.Add<BuffVisual_Base>("BuffVisual_Base");
    registry.Add<BuffVisualManager>("BuffVisualManager");
    registry.Add<AnimationTriggerId>("AnimationTriggerId");
    // The nested record goes in ahead of the channel it belongs to, just as the entry and parent
    // records above precede their database and manager.
    registry.Add<AnimationEventsChannel::AnimationTriggerData>("AnimationEventsChannel.AnimationTriggerData");
    registry.Add<AnimationEventsChannel>("AnimationEventsChannel");
    registry.Add<CharacterStepObserver>("CharacterStepObserver");
    registry.Add<SharedPunchscaleAnimation>("SharedPunchscaleAnimation");
    registry.Add<DelayedSharedAnimator>("DelayedSharedAnimator");
    registry.Add<TransformLookAnimation>("TransformLookAnimation");
    registry.Add<TransformMoveAnimation>("TransformMoveAnimation");
    registry.Add<TransformPunchScaleAnimation>("TransformPunchScaleAnimation");
}
