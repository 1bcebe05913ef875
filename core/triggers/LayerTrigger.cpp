/*
 * Filters physics trigger callbacks by the other object's layer before raising the events.
 */
#include "core/triggers/LayerTrigger.h"

#include "engine/physics/Collider.h"

bool LayerTrigger::CheckLayer(const engine::Collider& other) const {
    return _triggerLayerMask.Includes(other.gameObject().layer());
}

void LayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CheckLayer(other)) _onEnter.Raise(other.gameObject());
}

void LayerTrigger::OnTriggerExit(engine::Collider& other) {
    // The layer is read afresh at exit, not remembered from the enter.
    if (CheckLayer(other)) _onExit.Raise(other.gameObject());
}
