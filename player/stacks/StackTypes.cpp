/*
 * Adds the concrete stack components to the engine's shared type registry, each under a string
 * equal to its class name. The templates beneath them are not added here: a class such as
 * StackableSingleColumnStack closes one over an object type, and its Reflect names that template
 * as its base.
 */
#include "player/stacks/StackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/stacks/CapacityDisplayer.h"
#include "player/stacks/ObjectStackShiftSource.h"
#include "player/stacks/PlayerStackFeedback.h"
#include "player/stacks/ResourceObjectStackInitializer.h"
#include "player/stacks/ResourceObjectStackValueOnlySaveHandler.h"
#include "player/stacks/ResourceStackHolder.h"
#include "player/stacks/ResourceStacks.h"
#include "player/stacks/StackDebugFiller.h"
#include "player/stacks/StackableObject.h"
#include "player/stacks/UI_ResourceStackHolderCapacityDisplay.h"

void RegisterStackTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<ObjectStackShiftSource>("ObjectStackShiftSource");
    registry.Add<StackableObject>("StackableObject");
    // Closes GlobalObjectPool over the crate, the pool type StackDebugFiller asks for before it
    // sends anything.
    registry.Add<StackableObjectPool>("StackableObjectPool");
    registry.Add<StackableSingleColumnStack>("StackableSingleColumnStack");
    registry.Add<StackableShiftedSingleColumnStack>("StackableShiftedSingleColumnStack");
    registry.Add<StackableMultiColumnStack>("StackableMultiColumnStack");
    registry.Add<StackableShiftedMultiColumnStack>("StackableShiftedMultiColumnStack");
    registry.Add<StackDebugFiller>("StackDebugFiller");

    // Resource piles and the carried stack.
    registry.Add<SingleColumnResourceStack>("SingleColumnResourceStack");
    registry.Add<ShiftedSingleColumnResourceStack>("ShiftedSingleColumnResourceStack");
    registry.Add<ShiftedMultiColumnResourceStack>("ShiftedMultiColumnResourceStack");
    // Alone among the four resource stacks in having fields and a ReceiveObject of its own; the
    // other three only close their templates.
    registry.Add<MultiColumnResourceStack>("MultiColumnResourceStack");
    // Holds references to a Unit and a resource stack; the capacity display registered next
    // listens to this holder's events.
    registry.Add<ResourceStackHolder>("ResourceStackHolder");
    registry.Add<UI_ResourceStackHolderCapacityDisplay>("UI_ResourceStackHolderCapacityDisplay");
    registry.Add<ResourceObjectStackInitializer>("ResourceObjectStackInitializer");
    registry.Add<ResourceObjectStackValueOnlySaveHandler>("ResourceObjectStackValueOnlySaveHandler");
    registry.Add<CapacityDisplayer>("CapacityDisplayer");
    registry.Add<PlayerStackFeedback>("PlayerStackFeedback");
}
