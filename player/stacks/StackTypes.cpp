#include "player/stacks/StackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/stacks/ObjectStackShiftSource.h"
#include "player/stacks/StackDebugFiller.h"
#include "player/stacks/StackableObject.h"

void RegisterStackTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<ObjectStackShiftSource>("ObjectStackShiftSource");
    registry.Add<StackableObject>("StackableObject");
    registry.Add<StackableObjectPool>("StackableObjectPool");
    registry.Add<StackableSingleColumnStack>("StackableSingleColumnStack");
    registry.Add<StackableShiftedSingleColumnStack>("StackableShiftedSingleColumnStack");
    registry.Add<StackableMultiColumnStack>("StackableMultiColumnStack");
    registry.Add<StackableShiftedMultiColumnStack>("StackableShiftedMultiColumnStack");
    registry.Add<StackDebugFiller>("StackDebugFiller");
}
