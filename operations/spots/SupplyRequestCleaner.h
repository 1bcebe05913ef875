#pragma once
// Clears what was delivered to a room or seat when it turns dirty. Each
// request spot below gives its pile back to the pool; items below that no
// pile holds are destroyed; nothing a pile lists (the items a dirty spot
// has just put out) is touched.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class SupplyProvidingSpot;

// A room or seat that tells when its delivered items should go.
class IActivityGarbageHolder {
public:
    virtual ~IActivityGarbageHolder() = default;
    virtual engine::Event<>& OnGarbageShouldClear() = 0;
};

// Turning a room or seat dirty: the delivered items are cleared first, then
// the dirty spots put out theirs, so the clear never takes what a reset put out.
void MakeActivityDirty(engine::Event<>& onGarbageShouldClear, const std::vector<SupplyProvidingSpot*>& dirtySpots);

class SupplyRequestCleaner : public engine::Behaviour {
public:
    void CleanResidual();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SupplyRequestCleaner>& t) {
        t.Method("CleanResidual", &SupplyRequestCleaner::CleanResidual);
    }

private:
    engine::Ref<engine::Component> _activity;
    engine::EventHandle _handle;
};
