/*
 * Switches an item's visuals to suit its kind, and forgets the kind on return to the pool.
 */
#include "operations/supplies/SupplyObject.h"

void SupplyObject::Setup(const ::SupplySpecification& kind) {
    _supplySpecification.reset();
    for (const SupplyTypeVisualData& entry : _visualData) {
        const bool match = entry.SupplySpecification == kind;
        // Entries that do not match are visited too, which turns off a visual left from an earlier
        // kind.
        if (engine::GameObject* visual = entry.Visual.get()) visual->SetActive(match);
        if (match) _supplySpecification = kind;
    }
}

void SupplyObject::ReturnToPool() {
    AnimatedPooledObject::ReturnToPool();
    _supplySpecification.reset();
}
