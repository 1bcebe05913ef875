#include "operations/supplies/SupplyObject.h"

void SupplyObject::Setup(const ::SupplySpecification& spec) {
    _supplySpecification.reset();
    for (const SupplyTypeVisualData& entry : _visualData) {
        const bool match = entry.SupplySpecification == spec;
        if (engine::GameObject* visual = entry.Visual.get()) visual->SetActive(match);
        if (match) _supplySpecification = spec;
    }
}

void SupplyObject::ReturnToPool() {
    AnimatedPooledObject::ReturnToPool();
    _supplySpecification.reset();
}
