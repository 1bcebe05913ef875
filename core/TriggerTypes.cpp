/*
 * Enters the trigger component types in the engine's shared type registry, in a single call made
 * through the registry's one instance. Each entry pairs a C++ type with a text name.
 */
#include "core/TriggerTypes.h"

#include "core/Triggers/TriggerGenericType.h"
#include "core/Triggers/InteractionTriggerAnimation.h"
#include "core/Triggers/LayerTrigger.h"
#include "core/Triggers/MultiLayerTriggerHolder.h"
#include "core/Triggers/ProgressTrigger.h"
#include "core/Triggers/SimpleTrigger.h"
#include "core/Triggers/SimpleTriggerAnimator.h"
#include "core/Triggers/TriggerCounter.h"
#include "core/Triggers/TriggerEventsInvokerBase.h"
#include "engine/core/TypeRegistry.h"

void RegisterTriggerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The text is independent of the C++ name: renaming a class leaves its registered name
    // unchanged until the string is edited as well.
    registry.Add<GenericTypeSpec>("GenericTypeSpec");
    registry.Add<SimpleTrigger>("SimpleTrigger");
    registry.Add<TriggerCounter>("TriggerCounter");
    registry.Add<ProgressTrigger>("ProgressTrigger");
    registry.Add<LayerTrigger>("LayerTrigger");
    registry.Add<MultiLayerTriggerHolder>("MultiLayerTriggerHolder");
    registry.Add<SimpleTriggerAnimator>("SimpleTriggerAnimator");
    registry.Add<InteractionTriggerAnimation>("InteractionTriggerAnimation");
    registry.Add<TriggerEventsInvokerBase>("TriggerEventsInvokerBase");
}
