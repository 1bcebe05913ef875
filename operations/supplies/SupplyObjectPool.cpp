/*
 * Draws supply items from the global pool; the longer overload also sets kind and position.
 */
#include "operations/supplies/SupplyObjectPool.h"

SupplyObject* SupplyFactory::Create() { return GlobalObjectPool<SupplyObject>::Get(); }

SupplyObject* SupplyFactory::Create(const SupplySpecification& kind, const glm::vec3& position) {
    SupplyObject* item = Create();
    item->Setup(kind);
    item->Transform().SetPosition(position);
    return item;
}
