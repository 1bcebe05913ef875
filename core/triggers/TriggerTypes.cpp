/*
 * Adds the trigger components and the generic type spec to the shared type registry, each under
 * its class name. The component filters of SimpleTrigger look names up there in Awake, so this has
 * to run before a trigger that filters for one of these types awakes.
 */
#include "core/triggers/TriggerTypes.h"

#include "core/triggers/TriggerGenericType.h"
#include "core/triggers/InteractionTriggerAnimation.h"
#include "core/triggers/LayerTrigger.h"
#include "core/triggers/MultiLayerTriggerHolder.h"
#include "core/triggers/ProgressTrigger.h"
#include "core/triggers/SimpleTrigger.h"
#include "core/triggers/SimpleTriggerAnimator.h"
#include "core/triggers/TriggerCounter.h"
#include "core/triggers/TriggerEventsInvokerBase.h"
#include "engine/core/TypeRegistry.h"

void RegisterTriggerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<GenericTypeSpec>("GenericTypeSpec");
    // TriggerCounter's Reflect names its base by this same string, so change both together.
    registry.Add<SimpleTrigger>("SimpleTrigger");
    registry.Add<TriggerCounter>("TriggerCounter");
    registry.Add<ProgressTrigger>("ProgressTrigger");
    registry.Add<LayerTrigger>("LayerTrigger");
    registry.Add<MultiLayerTriggerHolder>("MultiLayerTriggerHolder");
    registry.Add<SimpleTriggerAnimator>("SimpleTriggerAnimator");
    registry.Add<InteractionTriggerAnimation>("InteractionTriggerAnimation");
    registry.Add<TriggerEventsInvokerBase>("TriggerEventsInvokerBase");
}
