#include "engine/core/Object.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _token(std::make_shared<LifeToken>()) {}

Object::~Object() { _token->alive = false; }

}  // namespace engine
