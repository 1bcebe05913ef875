/*
 * Gives each object a rising instance id and a life token, and takes its memory from the slab
 * allocator.
 */
#include "engine/core/Object.h"

#include "engine/core/SlabAllocator.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _token(std::make_shared<LifeToken>()) {}

// Runs after the derived destructors, so the token still reads alive inside them.
Object::~Object() { _token->alive = false; }

void* Object::operator new(std::size_t size) { return SlabAllocator::Instance().Allocate(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { SlabAllocator::Instance().Free(block, size); }

}  // namespace engine
