/*
 * Each record pairs a trigger id with its callbacks; Awake indexes the records by id address, and
 * TriggerEvent invokes what the index gives. The index points into the record vector instead of
 * copying callbacks, so the two must stay in step.
 */
#pragma once
// Routes the animator's animation events, each naming a trigger id, to the
// designer callbacks listed for that id.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/TypeRegistry.h"
#include "shell/animation/AnimationTriggerId.h"

class AnimationEventsChannel : public engine::Behaviour {
public:
    // The format is picked at run time, so fmt checks it then and not at compile time; {0} takes
    // the id's name.
    static constexpr const char* SUCCESS_STRING_FORMAT = "<color=green>Invoking Trigger Succeeded {0}</color>";
    static constexpr const char* FAIL_STRING_FORMAT = "<color=red>Invoking Trigger Failed  {0}</color>";

    struct AnimationTriggerData {
        AnimationTriggerId* TriggerId = nullptr;
        engine::CallbackList<> Response;

        // Records are copied as the file lists them: the wired entries, no
        // run-time listeners (an event list cannot be copied).
        AnimationTriggerData() = default;
        AnimationTriggerData(const AnimationTriggerData& other) : TriggerId(other.TriggerId) {
            for (const auto& entry : other.Response.entries()) Response.AddEntry(entry);
        }
        AnimationTriggerData& operator=(const AnimationTriggerData& other) {
            // Without this check a self-assignment would clear the entries it is about to copy.
            if (this == &other) return *this;
            TriggerId = other.TriggerId;
            Response.ClearEntries();
            for (const auto& entry : other.Response.entries()) Response.AddEntry(entry);
            return *this;
        }
        static void Reflect(engine::TypeBuilder<AnimationTriggerData>& t) {
            t.Field("TriggerId", &AnimationTriggerData::TriggerId).Field("Response", &AnimationTriggerData::Response);
        }
    };

    void TriggerEvent(AnimationTriggerId* id);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<AnimationEventsChannel>& t) {
        t.Field("_logEvents", &AnimationEventsChannel::_logEvents)
            .Field("_triggers", &AnimationEventsChannel::_triggers)
            .Method("TriggerEvent", &AnimationEventsChannel::TriggerEvent);
    }

private:
    bool _logEvents = false;
    std::vector<AnimationTriggerData> _triggers;
    // Values point at the Response inside elements of _triggers: adding, removing or reassigning
    // records after Awake can leave them dangling until Awake fills the map again.
    std::map<const AnimationTriggerId*, const engine::CallbackList<>*> _registeredTriggers;
};
