#pragma once
// Forwards the unlocks of one UnlockableObject that happen during play (never
// one found at load) to a shared game event.
#include "core/events/GameEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "world/unlockables/UnlockableObject.h"

class BuildingUnlockEventInvoker : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void RaiseEvent();

    static void Reflect(engine::TypeBuilder<BuildingUnlockEventInvoker>& t) {
        t.Field("_event", &BuildingUnlockEventInvoker::_event)
            .Field("_unlockableObject", &BuildingUnlockEventInvoker::_unlockableObject)
            .Method("RaiseEvent", &BuildingUnlockEventInvoker::RaiseEvent);
    }

private:
    GameEvent* _event = nullptr;
    engine::Ref<UnlockableObject> _unlockableObject;
    engine::EventHandle _listener;
};
