#include "operations/supplies/SupplyObjectPool.h"

SupplyObject* SupplyFactory::Create() { return GlobalObjectPool<SupplyObject>::Get(); }

SupplyObject* SupplyFactory::Create(const SupplySpecification& spec, const glm::vec3& position) {
    SupplyObject* item = Create();
    item->Setup(spec);
    item->Transform().SetPosition(position);
    return item;
}
