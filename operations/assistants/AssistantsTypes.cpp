/*
 * Adds the two assistants and the base they share to the engine's type registry, keyed by their
 * class names.
 */
#include "operations/assistants/AssistantsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/assistants/AssistantCleaner.h"
#include "operations/assistants/AssistantPreparer.h"

void RegisterAssistantsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<AssistantBase>("AssistantBase");
    registry.Add<AssistantCleaner>("AssistantCleaner");
    registry.Add<AssistantPreparer>("AssistantPreparer");
}
