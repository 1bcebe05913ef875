/*
 * Gives each board its lookup of the scene's instance, and the two supply registries their search
 * by kind. Both searches share one template, which calls into the dispenser and transformator
 * classes and so needs their full definitions, included here.
 */
#include "operations/jobs/JobBoards.h"

#include "operations/jobs/SupplyRegistries.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyTransformator.h"

namespace {
template <class T>
bool TryGetFirstOfKind(const std::vector<T*>& registered, const SupplySpecification& kind, T*& found) {
    // Cleared first, so a failed search leaves null and not the caller's old pointer.
    found = nullptr;
    for (T* candidate : registered)
        if (kind.Equals(candidate->SupplySpecification())) {
            found = candidate;
            return true;
        }
    return false;
}
}  // namespace

DirtySpotsManager* DirtySpotsManager::Board(bool report) {
    return RegistrationManager<DirtySpotJob>::InstanceAs<DirtySpotsManager>("DirtySpotsManager", report);
}
SupplyRequestManager* SupplyRequestManager::Board(bool report) {
    return RegistrationManager<SupplyRequestJob>::InstanceAs<SupplyRequestManager>("SupplyRequestManager", report);
}
DispenserManager* DispenserManager::Board(bool report) {
    return RegistrationManager<SupplyDispenser>::InstanceAs<DispenserManager>("DispenserManager", report);
}
TransformatorManager* TransformatorManager::Board(bool report) {
    return RegistrationManager<SupplyTransformator>::InstanceAs<TransformatorManager>("TransformatorManager", report);
}

bool DispenserManager::TryGetDispenser(const SupplySpecification& kind, SupplyDispenser*& dispenser) {
    return TryGetFirstOfKind(Registered(), kind, dispenser);
}

bool TransformatorManager::TryGetTransformator(const SupplySpecification& kind, SupplyTransformator*& transformator) {
    return TryGetFirstOfKind(Registered(), kind, transformator);
}
