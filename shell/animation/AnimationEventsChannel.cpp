/*
 * Awake indexes the listed responses by trigger id, and TriggerEvent looks an id up there, logs
 * the outcome if asked to and invokes the response.
 */
#include "shell/animation/AnimationEventsChannel.h"

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"

void AnimationEventsChannel::Awake() {
    _registeredTriggers.clear();
    // An id listed twice keeps its first responses.
    for (const AnimationTriggerData& trigger : _triggers)
        if (trigger.TriggerId) _registeredTriggers.emplace(trigger.TriggerId, &trigger.Response);
}

// A null id is never registered, so it takes the failure path and is logged as "null".
void AnimationEventsChannel::TriggerEvent(AnimationTriggerId* id) {
    auto it = _registeredTriggers.find(id);
    const bool found = it != _registeredTriggers.end();
    if (_logEvents)
        ZanthLogger::LogMessage(
            fmt::format(fmt::runtime(found ? SUCCESS_STRING_FORMAT : FAIL_STRING_FORMAT), id ? id->name() : "null"), id);
    if (found) it->second->Invoke();
}
