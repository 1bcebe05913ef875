/*
 * Passes a later Play call to the delay helper, along with this component.
 */
#include "core/events/LifecycleEvents.h"

#include "core/services/DelayedAction.h"

void PlayableEvent::PlayDelayed(float delay) {
    DelayedInvokeExtensions::InvokeDelayed(*this, [this] { Play(); }, delay);
}
