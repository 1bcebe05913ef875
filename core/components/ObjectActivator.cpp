/*
 * Immediate and delayed calls alike end in SetObjectsActive, which skips references that yield
 * null.
 */
#include "core/components/ObjectActivator.h"

#include "core/services/DelayedAction.h"

void ObjectActivator::SetObjectsActive(bool active) {
    for (const auto& object : _objects)
        if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void ObjectActivator::ActivateDelayed() {
    // The list is read when the action runs, so changes made during the wait count.
    DelayedInvokeExtensions::InvokeDelayed(*this, [this] { SetObjectsActive(true); }, _delay);
}

void ObjectActivator::DeactivateDelayed() {
    DelayedInvokeExtensions::InvokeDelayed(*this, [this] { SetObjectsActive(false); }, _delay);
}
