#pragma once
// Unlocks an unlockable (an area, a tile) when its build site is paid. At
// load it also unlocks one whose site was saved complete, should the unlock
// itself not have reached the save.
#include <string>

#include "core/save/ILoadable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/buildsites/MultiResourceCollector.h"

class MultiResourceCollectorObjectUnlocker : public engine::Behaviour, public ILoadable {
public:
    int LoadOrder() const override { return COLLECTOR_OBJECT_UNLOCKER; }
    void Load() override;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<MultiResourceCollectorObjectUnlocker>& t) {
        t.Implements("ILoadable")
            .Field("_unlockableId", &MultiResourceCollectorObjectUnlocker::_unlockableId)
            .Field("_collector", &MultiResourceCollectorObjectUnlocker::_collector);
    }

private:
    void Unlock();

    std::string _unlockableId;
    engine::Ref<MultiResourceCollector> _collector;
    engine::EventHandle _completed;
};
