/*
 * Takes the starting objects from the pool and hands them to the stack in one call, after checking
 * that both stack and resource exist.
 */
#include "player/stacks/ResourceObjectStackInitializer.h"

#include <vector>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ObjectStackBase.h"

void ResourceObjectStackInitializer::InitializeStack() {
    auto* stack = GetComponent<ObjectStackBase<ResourceObject>>();
    if (!stack || !_resource) {
        ZanthLogger::LogError("Stack initializer on " + gameObject().name() +
                                  (stack ? " has no resource" : " finds no resource stack on its object"),
                              this);
        return;
    }
    std::vector<ResourceObject*> objects;
    // A negative amount would become a huge size_t; clamped to 0 it reserves nothing, and the loop
    // adds nothing.
    objects.reserve(static_cast<size_t>(std::max(_startingAmount, 0)));
    for (int i = 0; i < _startingAmount; ++i) objects.push_back(ResourceObjectPool::Get(_resource, _valuePerObject));
    stack->InitializeWithObjects(objects);
}
