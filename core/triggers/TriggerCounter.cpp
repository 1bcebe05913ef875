/*
 * Counts the objects the base trigger accepts; the base events, then OnFirstEnter or OnLastExit,
 * go out before the count changes.
 */
#include "core/triggers/TriggerCounter.h"

void TriggerCounter::Entered(engine::GameObject& object) {
    SimpleTrigger::Entered(object);
    if (_count == 0) {
        OnFirstEnter.Invoke(object);
        _count = 1;
    } else {
        ++_count;
    }
}

void TriggerCounter::Exited(engine::GameObject& object) {
    SimpleTrigger::Exited(object);
    if (_count == 1) OnLastExit.Invoke(object);
    --_count;
}
