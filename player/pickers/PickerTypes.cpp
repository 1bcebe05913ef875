/*
 * Adds three picker components to the shared type registry, each under its class name as a string;
 * a new picker type joins by one more call here.
 */
#include "player/pickers/PickerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/pickers/CollectableResourceObjectPicker.h"
#include "player/pickers/CollectableResourceObjectStack.h"
#include "player/pickers/PickupableResourceObjectPicker.h"

void RegisterPickerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<CollectableResourceObjectPicker>("CollectableResourceObjectPicker");
    registry.Add<CollectableResourceObjectStack>("CollectableResourceObjectStack");
    registry.Add<PickupableResourceObjectPicker>("PickupableResourceObjectPicker");
}
