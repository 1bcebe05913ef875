/*
 * Destroys each direct child's object while walking a local copy of the child list, so hierarchy
 * changes cannot disturb the loop.
 */
#include "core/extensions/TransformExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void TransformExtensions::DestroyChildren(engine::Transform& transform) {
    const std::vector<engine::Transform*> children = transform.children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
}
