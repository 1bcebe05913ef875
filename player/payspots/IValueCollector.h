#pragma once
// What a pay spot shows the rest of the game: its collected, in-flight and
// needed values and the events of a payment's course. The single-resource
// kind also names its resource and tells which payers ran out of it.
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
class Resource;

class IValueCollector {
public:
    virtual ~IValueCollector() = default;

    virtual engine::Event<>& OnCollectStarted() = 0;
    virtual engine::Event<>& OnCollectEnded() = 0;
    // The value just added.
    virtual engine::Event<int>& OnValueReceived() = 0;
    // The collected value as stored (never above the needed value).
    virtual engine::Event<int>& OnCollectAmountChanged() = 0;
    virtual engine::Event<>& OnCollectCompleted() = 0;

    // Restores a saved state; once the value is reached, a completion not yet
    // raised is raised on the next frame, one raised already only hides the spot.
    virtual void Initialize(int value, bool hasInvokedCollectCompletedEvent) = 0;
    // A restored completion waits for the next frame to be raised.
    virtual bool IsCollectCompletedEventPending() const = 0;

    virtual int RemainingValue() const = 0;
    virtual int PendingValue() const = 0;
    virtual int NeededValue() const = 0;
    virtual int CurrentValue() const = 0;
    virtual int RemainingValueIncludingPending() const = 0;
    virtual int CurrentValueIncludingPending() const = 0;
    virtual bool IsCollectedIncludingPending() const = 0;
    virtual bool IsCollected() const = 0;
};

class ISingleResourceTypeCollector : public IValueCollector {
public:
    // (payer, added): a payer joined or left the list of those out of the resource.
    using MissingResourceEventHandler = engine::Event<engine::GameObject*, bool>;

    virtual Resource* GetResource() const = 0;
    virtual MissingResourceEventHandler& ObjectAddedOrRemovedWithMissingResource() = 0;
    virtual void OnObjectEnter(engine::GameObject* object) = 0;
    virtual void OnObjectExit(engine::GameObject* object) = 0;
};
