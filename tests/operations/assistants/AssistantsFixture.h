/*
 * Lets assistant tests run against real walking, trigger zones and state machines, with time
 * moving only when a test steps it. A test places its spots, makes its assistants and then drives
 * frames through StepUntil, while StateLog objects record the state names seen after each frame.
 * Both builders work the same way: they parse a JSON description from the shared helpers, patch in
 * position and components, and hand the result to the engine as a one-element array. Objects are
 * found again by name, so names have to be unique within a test.
 */
#pragma once
// A flat nav-mesh floor with the operations fixture's boards, hand-over
// spots placed on it with real trigger zones, and assistants that walk
// there: a nav agent, a destination mover, a body for the zones and a
// carrier of a given capacity.
#include <functional>
#include <string>
#include <vector>

#include "core/statemachines/table/StateMachine.h"
#include "operations/assistants/AssistantCleaner.h"
#include "operations/assistants/AssistantPreparer.h"
#include "tests/operations/SpotsJson.h"

namespace operations_test {

struct AssistantsWorld : OperationsWorld {
    // The mover's base speed. The nav agent's JSON in Assistant repeats the same 5 as a literal,
    // so change the two together.
    static constexpr float kSpeed = 5.0f;
    testing_support::LogCapture logs;

    AssistantsWorld() {
        Build(R"([{"name": "Floor", "components": [
            {"type": "NavMeshSource", "fields": {"shape": 1, "size": [40, 1, 40]}},
            {"type": "NavMeshSurface", "fields": {"agentRadius": 0.3, "agentHeight": 2.0}}]}])");
    }

    // Builds a spot description at `position`, every hand-over point in it given its trigger zone.
    engine::GameObject& Place(const std::string& spotJson, const glm::vec3& position) {
        engine::Json spot = engine::Json::parse(spotJson);
        // Zones go into the description before the build, so each hand-over point and its trigger
        // come to life as one object.
        AddZones(spot);
        spot["position"] = {position.x, position.y, position.z};
        engine::BuildOptions options;
        options.file = "test scene";
        return *engine::BuildObjects(engine::Json::array({spot}), options).front();
    }

    // `type` has to be the component name of TAssistant: the JSON is built from the string, while
    // the lookup at the end uses the template type. `name` also serves as the id that the
    // references point to.
    template <class TAssistant>
    TAssistant& Assistant(const std::string& name, const std::string& type, int capacity, const glm::vec3& home) {
        engine::Json walker = engine::Json::parse(CarrierJson(name, "Staff_Assistant", capacity));
        walker["position"] = {home.x, home.y, home.z};
        // An "id/Component" reference picks one component on the object, here the mover that sits
        // beside the assistant on the same walker.
        const std::string mover = name + "/CharacterControllerDestination";
        for (const char* body : {R"({"type": "NavMeshAgent", "fields": {"speed": 5, "acceleration": 20, "angularSpeed": 720,
                                     "stoppingDistance": 0.1, "radius": 0.3, "height": 2}})",
                                 R"({"type": "Rigidbody"})",
                                 R"({"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.3, "height": 2}})"})
            walker["components"].push_back(engine::Json::parse(body));
        walker["components"].push_back({{"type", "CharacterControllerDestination"},
                                        {"fields", {{"_agent", {{"ref", name}}},
                                                    {"_baseMoveSpeed", {{"_useValue", true}, {"_value", kSpeed}}}}}});
        walker["components"].push_back(
            {{"type", type}, {"fields", {{"_characterController", {{"ref", mover}}}, {"_staff", {{"ref", name}}}}}});
        engine::BuildOptions options;
        options.file = "test scene";
        engine::BuildObjects(engine::Json::array({walker}), options);
        return Get<TAssistant>(name);
    }
    AssistantCleaner& Cleaner(const std::string& name, int capacity, const glm::vec3& home = {0, 0, -10}) {
        return Assistant<AssistantCleaner>(name, "AssistantCleaner", capacity, home);
    }
    AssistantPreparer& Preparer(const std::string& name, int capacity, const glm::vec3& home = {0, 0, -10}) {
        return Assistant<AssistantPreparer>(name, "AssistantPreparer", capacity, home);
    }

    static std::string StateOf(const AssistantBase& assistant) {
        // A machine that has not entered a state has no current node and reads as an empty string.
        auto* node = assistant.StateMachine().CurrentNode();
        return node ? node->State().StateName() : "";
    }
    static int Carried(const AssistantBase& assistant, const SupplySpecification& kind) {
        int count = 0;
        // Equals adds 1 for a match and 0 otherwise, so supplies of other kinds in the same stack
        // are left out of the count.
        for (SupplyObject* item : assistant.Staff()->Stack()->GetObjectList()) count += kind.Equals(item->SupplySpecification());
        return count;
    }

    // The states an assistant went through, each change once, from now on.
    struct StateLog {
        // Has to stay the first member and be set when the log is made, because the initialiser of
        // `states` below reads through it.
        const AssistantBase* assistant;
        std::vector<std::string> states = {StateOf(*assistant)};
        // Samples once per call, so a state entered and left again between two calls leaves no
        // trace.
        void Note() {
            const std::string now = StateOf(*assistant);
            if (states.empty() || states.back() != now) states.push_back(now);
        }
    };
    // Steps frame by frame, noting `logs`, until `done` holds or `seconds` run out; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds, std::vector<StateLog*> logs = {}) {
        // Seconds are turned into frames at 60 a second, so 0.5 gives 30 steps. The condition is
        // tested after a step, not before: one that already holds still costs a frame, and zero
        // seconds returns false.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            tw.Step();
            for (StateLog* log : logs) log->Note();
            if (done()) return true;
        }
        return false;
    }

private:
    // Each object with a hand-over point gets the zone level files give it.
    static void AddZones(engine::Json& object) {
        // Iterates over a copy of the components, since pushing into the array while walking it
        // would invalidate the iterators.
        if (object.contains("components"))
            for (const engine::Json& component : std::vector<engine::Json>(object["components"]))
                if (component["type"] == "SupplyActionPoint") {
                    // The object needs a string id of its own, because the trigger's events
                    // address the hand-over point through it; without one the conversion throws.
                    const std::string target = object["id"].get<std::string>() + "/SupplyActionPoint";
                    // Centred 1 above the spot and 2 high, the box reaches from the floor to
                    // height 2, the same span as the assistants' capsule.
                    object["components"].push_back(engine::Json::parse(
                        R"({"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [1.8, 2, 1.8]}})"));
                    object["components"].push_back({{"type", "SimpleTrigger"},
                                                    {"fields", {{"_triggerType", 3}, {"_stringValue", "StaffBase"},
                                                                {"OnEditorEnter", {{{"target", target}, {"method", "StaffEntered"}}}},
                                                                {"OnEditorExit", {{{"target", target}, {"method", "StaffExited"}}}}}}});
                }
        // Hand-over points may sit on nested objects, so the children are patched in place by the
        // same rule.
        if (object.contains("children"))
            for (engine::Json& child : object["children"]) AddZones(child);
    }
};

}  // namespace operations_test
