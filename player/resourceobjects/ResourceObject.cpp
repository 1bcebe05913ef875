/*
 * Turns a resource and a value into a world object. The resource is the pool key; the instance
 * taken then gets its value written, because Spawn resets parent, scale and rotation but leaves
 * the value of the previous use.
 */
#include "player/resourceobjects/ResourceObject.h"

#include "core/services/ZanthLogger.h"

namespace {
bool HasResource(const Resource* resource) {
    if (resource) return true;
    ZanthLogger::LogError("ResourceObjectPool was asked for an object of no resource; nothing is spawned");
    return false;
}
}  // namespace

ResourceObject* ResourceObjectPool::Get(Resource* resource, int value) {
    if (!HasResource(resource)) return nullptr;
    ResourceObject* object = GlobalObjectPool::Get(resource);
    object->SetValue(value);
    return object;
}

ResourceObject* ResourceObjectPool::Get(Resource* resource, int value, const glm::vec3& position) {
    if (!HasResource(resource)) return nullptr;
    ResourceObject* object = GlobalObjectPool::Get(resource);
    // Spawn leaves the position alone too, so a reused object would otherwise appear where it was
    // last left.
    object->SetPositionAndValue(position, value);
    return object;
}

ResourceObject* MoneyObjectPool::Get(int value, const glm::vec3& position) {
    Resource* money = Live().MoneyResource();
    if (!money) {
        ZanthLogger::LogError("MoneyObjectPool has no money resource; no money object is spawned", &Live());
        return nullptr;
    }
    return ResourceObjectPool::Get(money, value, position);
}
