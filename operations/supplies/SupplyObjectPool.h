#pragma once
// The scene's pool of supply items, and the one place new items come from.
#include <glm/vec3.hpp>

#include "core/pools/GlobalObjectPool.h"
#include "operations/supplies/SupplyObject.h"

class SupplyObjectPool : public GlobalObjectPool<SupplyObject> {
public:
    static void Reflect(engine::TypeBuilder<SupplyObjectPool>& t) { ReflectPoolBase(t); }
};

class SupplyFactory {
public:
    // Spawned from the pool, with no kind yet.
    static SupplyObject* Create();
    // Spawned, given its kind and placed at a world position.
    static SupplyObject* Create(const SupplySpecification& kind, const glm::vec3& position);
};
