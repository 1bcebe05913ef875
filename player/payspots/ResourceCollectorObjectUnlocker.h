#pragma once
// Unlocks the object a pay spot belongs to when the spot completes, and at
// load when a restored spot is complete but its object is still locked.
#include <string>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/IValueCollector.h"

class ResourceCollectorObjectUnlocker : public engine::Behaviour, public ILoadable {
public:
    int LoadOrder() const override { return COLLECTOR_OBJECT_UNLOCKER; }
    void Load() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ResourceCollectorObjectUnlocker>& t) {
        t.Implements("ILoadable").Field("_unlockableId", &ResourceCollectorObjectUnlocker::_unlockableId);
    }

private:
    void Unlock();

    std::string _unlockableId;
    IValueCollector* _collector = nullptr;
    engine::EventHandle _completed;
};
