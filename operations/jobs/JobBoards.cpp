#include "operations/jobs/JobBoards.h"

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"
#include "operations/jobs/SupplyRegistries.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyTransformator.h"

namespace {
// The live instance of a registry kept in its base's singleton slot; a scene
// without one is reported on every use, since nothing it posts is seen.
template <class TBoard, class TBase>
TBoard* BoardOf(const char* name, bool report) {
    auto* board = dynamic_cast<TBoard*>(Singleton<TBase>::Instance());
    if (!board && report) ZanthLogger::LogError(fmt::format("The scene has no {}; nothing registers with it", name));
    return board;
}

template <class T>
bool TryGetFirstOfKind(const std::vector<T*>& registered, const SupplySpecification& kind, T*& found) {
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
    return BoardOf<DirtySpotsManager, RegistrationManager<DirtySpotJob>>("DirtySpotsManager", report);
}
SupplyRequestManager* SupplyRequestManager::Board(bool report) {
    return BoardOf<SupplyRequestManager, RegistrationManager<SupplyRequestJob>>("SupplyRequestManager", report);
}
DispenserManager* DispenserManager::Board(bool report) {
    return BoardOf<DispenserManager, RegistrationManager<SupplyDispenser>>("DispenserManager", report);
}
TransformatorManager* TransformatorManager::Board(bool report) {
    return BoardOf<TransformatorManager, RegistrationManager<SupplyTransformator>>("TransformatorManager", report);
}

bool DispenserManager::TryGetDispenser(const SupplySpecification& kind, SupplyDispenser*& dispenser) {
    return TryGetFirstOfKind(Registered(), kind, dispenser);
}

bool TransformatorManager::TryGetTransformator(const SupplySpecification& kind, SupplyTransformator*& transformator) {
    return TryGetFirstOfKind(Registered(), kind, transformator);
}
