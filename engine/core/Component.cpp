/*
 * Forwards transform and tag queries to the owning game object, so a component must be attached
 * before they are used; execution order comes from the registered type.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Component::Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }
int Component::executionOrder() const { return typeInfo() ? typeInfo()->ExecutionOrder() : 0; }

}  // namespace engine
