/*
 * Walks the list once, on Awake, and skips references that yield null.
 */
#include "core/components/DebugObjectsActivator.h"

void DebugObjectsActivator::Awake() {
    for (const auto& object : _debugObjects)
        if (engine::GameObject* go = object.get()) go->SetActive(false);
}
