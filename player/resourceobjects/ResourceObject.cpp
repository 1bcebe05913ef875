#include "player/resourceobjects/ResourceObject.h"

ResourceObject* ResourceObjectPool::Get(Resource* resource, int value) {
    ResourceObject* object = GlobalObjectPool::Get(resource);
    object->SetValue(value);
    return object;
}

ResourceObject* ResourceObjectPool::Get(Resource* resource, int value, const glm::vec3& position) {
    ResourceObject* object = GlobalObjectPool::Get(resource);
    object->SetPositionAndValue(position, value);
    return object;
}

ResourceObject* MoneyObjectPool::Get(int value, const glm::vec3& position) {
    return ResourceObjectPool::Get(Live().MoneyResource(), value, position);
}
