/*
 * Forwards trigger contacts to the collector found on the same object: Awake looks it up once, and
 * enter and exit pass on the game object behind the collider. With no collector, Awake logs one
 * error and later contacts are dropped.
 */
#include "player/payspots/ResourceObjectCollectorTrigger.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ResourceObjectCollectorTrigger::Awake() {
    _resourceCollector = GetComponent<ISingleResourceTypeCollector>();
    if (!_resourceCollector)
        ZanthLogger::LogError("ResourceObjectCollectorTrigger on " + gameObject().name() +
                                  " has no resource collector on its object; nothing will pay here",
                              this);
}

void ResourceObjectCollectorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_resourceCollector) _resourceCollector->OnObjectEnter(&other.gameObject());
}

void ResourceObjectCollectorTrigger::OnTriggerExit(engine::Collider& other) {
    if (_resourceCollector) _resourceCollector->OnObjectExit(&other.gameObject());
}
