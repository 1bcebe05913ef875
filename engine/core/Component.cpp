#include "engine/core/Component.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace engine {

Component::Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }
int Component::executionOrder() const { return typeInfo() ? typeInfo()->ExecutionOrder() : 0; }

void LogHandlerException(std::string_view where, const std::exception* error) {
    if (error) Log::Error("Exception in " + std::string(where) + ": " + error->what());
    else Log::Error("Unknown exception in " + std::string(where));
}

}  // namespace engine
