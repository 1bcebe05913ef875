#pragma once
// Base of listeners that choose when they subscribe: at creation until
// destruction, before the first frame until destruction, or while enabled.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class BaseEventListener : public engine::Behaviour {
public:
    enum class EventSubscribeMethod : std::int32_t { AwakeDestroy = 0, StartDestroy = 1, EnableDisable = 2 };

    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeToEvents() = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<BaseEventListener>& t) {
        t.Field("_subscribeMethod", &BaseEventListener::_subscribeMethod);
    }

protected:
    EventSubscribeMethod _subscribeMethod = EventSubscribeMethod::EnableDisable;
};
