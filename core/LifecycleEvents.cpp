/*
 * Delays Play by passing InvokeDelayed a callback that captures this.
 */
#include "core/LifecycleEvents.h"

#include "core/DelayedAction.h"

void PlayableEvent::PlayDelayed(float delay) {
    DelayedInvokeExtensions::InvokeDelayed(*this, [this] { Play(); }, delay);
}
