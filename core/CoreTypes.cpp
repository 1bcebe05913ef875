#include "core/CoreTypes.h"

#include "engine/core/TypeRegistry.h"

void RegisterCoreToolkitTypes() {
    [[maybe_unused]] auto& registry = engine::TypeRegistry::Instance();
}
