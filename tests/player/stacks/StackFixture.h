/*
 * Turns short JSON texts into live scenes for the stack tests. The base fixture registers the
 * types, sets the easing and connects the assets before a test body runs, and its helpers then
 * create objects in that world and hand back plain pointers or references to them. The event log
 * is separate: it subscribes to one stack and appends a line for each event, so a test can compare
 * the order with an expected list.
 */
#pragma once
// A world with the game's types, in-memory assets and templates, a crate
// pool, and helpers that build stacks and crates and record a stack's events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "player/stacks/StackableObject.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

namespace stacks_test {

using testing_support::MemoryAssets;

// Every event of one stack, in order, as "event:crate name".
struct EventLog {
    std::vector<std::string> lines;
    // Kept as pointers beside the text lines, because several crates may share one name.
    std::vector<StackableObject*> completed;

    // The handlers hold this log's address and aren't unsubscribed here, so the log must stay in
    // place and outlive the stack's last event.
    template <class TStack> void Listen(TStack& stack) {
        stack.ObjectReceiveBegan().Subscribe([this](StackableObject* o) { Add("began", o); });
        stack.ObjectReceived().Subscribe([this](StackableObject* o) { Add("received", o); });
        stack.ObjectReceiveCompleted().Subscribe([this](StackableObject* o) {
            completed.push_back(o);
            Add("completed", o);
        });
        stack.OnGiveObject().Subscribe([this](StackableObject* o) { Add("give", o); });
        stack.OnGiveObjects().Subscribe([this](const std::vector<StackableObject*>& all) {
            // A bulk give adds one line with the count and no names: three crates give
            // "giveAll:3".
            lines.push_back("giveAll:" + std::to_string(all.size()));
        });
    }
    void Add(const char* what, StackableObject* o) { lines.push_back(std::string(what) + ":" + o->gameObject().name()); }
    // Compares by object, so a crate that completes twice shows up as 2 even if its name is
    // shared.
    int Completions(StackableObject* o) const { return static_cast<int>(std::count(completed.begin(), completed.end(), o)); }
};

struct StackWorld : testing::Test {
    StackWorld() {
        RegisterGameTypes();
        // With linear easing a flight is halfway along at half its duration, which keeps expected
        // positions easy to work out.
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        tw.world().SetAssetProvider(&assets);
        AddTemplate("templates/crate.json", R"({"name": "Crate", "components": [{"type": "StackableObject"}]})");
    }

    void AddTemplate(const std::string& path, const std::string& json) {
        assets.templates[path] = std::make_unique<engine::Template>(path, engine::Json::parse(json));
    }
    // The text must be an array with at least one object; just the first root is returned.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }
    // A stack of `type` with flights that move in a straight line over `flight` seconds.
    template <class TStack>
    TStack& Stack(const std::string& type, const std::string& extraFields = "", float flight = 0.5f) {
        // extraFields is raw JSON, one or more members without a leading comma, such as
        // "_maxHeight": 4. The comma is added here, and none appears when the text is empty.
        const std::string fields = R"({"_receiveAnimationSettings": {"TravelType": 1, "Duration": )" +
                                   std::to_string(flight) + R"(, "RotationDuration": )" + std::to_string(flight) +
                                   "}" + (extraFields.empty() ? "" : ", " + extraFields) + "}";
        engine::GameObject& go = Build(R"([{"name": "Stack", "position": [10, 0, 0], "components": [{"type": ")" +
                                       type + R"(", "fields": )" + fields + "}]}]");
        // TStack must be the class registered under the name in type, as the component found is
        // dereferenced directly.
        return *go.GetComponent<TStack>();
    }
    // A crate placed by hand, up and away from the stack.
    StackableObject* Crate(const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name);
        // The stack stands at (10, 0, 0), so a crate from here has about 11.2 units to fly.
        go.transform().SetPosition({0, 5, 0});
        return &go.AddComponent<StackableObject>();
    }
    StackableObjectPool& Pool() {
        Build(R"([{"name": "Crates", "components": [{"type": "StackableObjectPool",
            "fields": {"_pooledObject": {"template": "templates/crate.json"}}}]}])");
        // The pool has to be built before the global lookup, and the cast relies on the lookup
        // returning that kind of pool.
        return static_cast<StackableObjectPool&>(GlobalObjectPool<StackableObject>::GetPool());
    }

    // Declared before the world and so destroyed after it, because the world is given this
    // object's address.
    MemoryAssets assets;
    testing_support::TestWorld tw;
};

}  // namespace stacks_test
