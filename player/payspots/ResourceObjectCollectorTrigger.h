#pragma once
// The pay spot's trigger volume: everything entering or leaving it is
// offered to the collector on the same object, which keeps the payers.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/IValueCollector.h"

class ResourceObjectCollectorTrigger : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<ResourceObjectCollectorTrigger>&) {}

private:
    ISingleResourceTypeCollector* _resourceCollector = nullptr;
};
