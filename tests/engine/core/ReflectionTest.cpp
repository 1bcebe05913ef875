/*
 * Builds objects from JSON text and checks what reflection made of them: field values, references,
 * callbacks, lists of polymorphic records, clones and error messages. The small behaviours and
 * records at the top describe their fields and methods in Reflect, and the fixture registers them
 * by name before a test builds anything. Build then passes the text to BuildObjects, and the tests
 * look at the returned roots or at the ContentError thrown. Two tests near the end need no fixture
 * and cover event dispatch and the writing of floats.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CallbackList.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Stats {
    int hp = 0;
    std::vector<float> weights;
    static void Reflect(TypeBuilder<Stats>& t) { t.Field("hp", &Stats::hp).Field("weights", &Stats::weights); }
};

// Has no EnumNames, unlike an enum whose members are named in JSON, so a field of this type is
// read from its number: 2 gives Angry, and a string is an error.
enum class Mood { Calm = 0, Angry = 2 };

class Door : public Behaviour {
public:
    int opened = 0;
    float lastAmount = 0;
    void Open() { ++opened; }
    void OpenBy(float amount) { lastAmount = amount; }
    // One method without a parameter and one with a float, so a single CallbackList<float> can be
    // wired to both shapes.
    static void Reflect(TypeBuilder<Door>& t) { t.Method("Open", &Door::Open).Method("OpenBy", &Door::OpenBy); }
};

// Told which object came in, as trigger volumes tell their listeners.
class Gate : public Behaviour {
public:
    std::vector<std::string> entered;
    void Entered(GameObject& other) { entered.push_back(other.name()); }
    static void Reflect(TypeBuilder<Gate>& t) { t.Method("Entered", &Gate::Entered); }
};

class Sensor : public Behaviour {
public:
    CallbackList<GameObject&> onEnter;
    static void Reflect(TypeBuilder<Sensor>& t) { t.Field("onEnter", &Sensor::onEnter); }
};

class Lever : public Behaviour {
public:
    float speed = 1;
    glm::vec3 offset{0};
    Color tint;
    Mood mood = Mood::Calm;
    Stats stats;
    Ref<Door> door;
    Ref<GameObject> target;
    CallbackList<float> onPulled;
    static void Reflect(TypeBuilder<Lever>& t) {
        // The order given here for the type is what executionOrder() returns for a built instance,
        // as the first test checks.
        t.Order(-50)
            .Field("speed", &Lever::speed)
            .Field("offset", &Lever::offset)
            .Field("tint", &Lever::tint)
            .Field("mood", &Lever::mood)
            .Field("stats", &Lever::stats)
            .Field("door", &Lever::door)
            .Field("target", &Lever::target)
            .Field("onPulled", &Lever::onPulled);
    }
};

// Records of several kinds in one list, held by their base.
struct Step : PolymorphicRecord {
    // The default matters: a record in JSON that leaves out "duration" must keep 1.
    float duration = 1;
    static void Reflect(TypeBuilder<Step>& t) { t.Field("duration", &Step::duration); }
};
struct WaitStep : Step {
    bool realtime = false;
    // Base<Step>() brings in the fields of Step, which is why a WaitStep in JSON may carry
    // "duration" next to its own "realtime".
    static void Reflect(TypeBuilder<WaitStep>& t) { t.Base<Step>().Field("realtime", &WaitStep::realtime); }
};
struct OpenStep : Step {
    Ref<Door> door;
    static void Reflect(TypeBuilder<OpenStep>& t) { t.Base<Step>().Field("door", &OpenStep::door); }
};
// A registered record that does not derive from Step. It lets a test tell a known type of the
// wrong kind from a name that is not registered at all.
struct Unrelated : PolymorphicRecord {
    static void Reflect(TypeBuilder<Unrelated>&) {}
};

class Playlist : public Behaviour {
public:
    // The list owns its records through the base type, and an element may be null. A clone
    // therefore needs new records of the same concrete class, since a unique_ptr cannot be shared.
    std::vector<std::unique_ptr<Step>> steps;
    static void Reflect(TypeBuilder<Playlist>& t) { t.Field("steps", &Playlist::steps); }
};

struct ReflectionTest : testing::Test {
    // JSON names types by these strings, so they have to be registered before Build. The fixture
    // is made anew for each test while the registry is a singleton, so the same registrations are
    // repeated. The world member is already constructed when this body runs.
    ReflectionTest() {
        TypeRegistry::Instance().Add<Door>("Door");
        TypeRegistry::Instance().Add<Lever>("Lever");
        TypeRegistry::Instance().Add<Step>("Step");
        TypeRegistry::Instance().Add<WaitStep>("WaitStep");
        TypeRegistry::Instance().Add<OpenStep>("OpenStep");
        TypeRegistry::Instance().Add<Unrelated>("Unrelated");
        TypeRegistry::Instance().Add<Playlist>("Playlist");
        TypeRegistry::Instance().Add<Gate>("Gate");
        TypeRegistry::Instance().Add<Sensor>("Sensor");
    }
    TestWorld tw;

    std::vector<GameObject*> Build(const char* text) {
        BuildOptions options;
        // Becomes the prefix of the error messages, as in "test.json: at /0/...".
        options.file = "test.json";
        return BuildObjects(Json::parse(text), options);
    }
};

TEST_F(ReflectionTest, FieldsReferencesAndCallbacksReadFromJson) {
    // A reference is written as an object id, with "/Type" added for a component: "door/Door" is
    // the Door on that object, "door" the object itself. The three callbacks cover a method
    // without a parameter, one that takes the invoked value, and one with a fixed "arg".
    auto roots = Build(R"([
      {"id": "door", "name": "Door", "components": [{"type": "Door"}]},
      {"id": "lever", "name": "Lever", "components": [{"type": "Lever", "fields": {
        "speed": 2.5, "offset": [1, 2, 3], "tint": "#FF000080", "mood": 2,
        "stats": {"hp": 7, "weights": [0.5, 1]},
        "door": {"ref": "door/Door"}, "target": {"ref": "door"},
        "onPulled": [{"target": "door/Door", "method": "Open"},
                     {"target": "door/Door", "method": "OpenBy"},
                     {"target": "door", "method": "SetActive", "arg": false}]}}]}
    ])");
    auto* lever = roots[1]->GetComponent<Lever>();
    auto* door = roots[0]->GetComponent<Door>();
    EXPECT_EQ(lever->speed, 2.5f);
    EXPECT_EQ(lever->offset, glm::vec3(1, 2, 3));
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(lever->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(lever->mood, Mood::Angry);
    EXPECT_EQ(lever->stats.hp, 7);
    EXPECT_EQ(lever->door.get(), door);
    EXPECT_EQ(lever->target.get(), roots[0]);
    EXPECT_EQ(lever->executionOrder(), -50);

    // Open ignores the value, OpenBy has no "arg" and so receives 0.75, and SetActive uses its
    // fixed false instead of the number. One call thus yields opened == 1, lastAmount == 0.75 and
    // an inactive door object.
    lever->onPulled.Invoke(0.75f);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(door->lastAmount, 0.75f);
    EXPECT_FALSE(roots[0]->activeSelf());
}

TEST_F(ReflectionTest, MalformedValuesNameFilePointerAndExpectation) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The path in a message is a JSON pointer. In /0/components/0/fields/stats/hp, the first 0 is
    // the root object, the second its first component, and the rest leads into the nested record.
    // For a misspelt key the path ends in that key.
    const Case cases[] = {
        {R"([{"components": [{"type": "Lever", "fields": {"speed": "fast"}}]}])",
         "test.json: at /0/components/0/fields/speed: expected a number, got string"},
        {R"([{"components": [{"type": "Nope"}]}])", "test.json: at /0/components/0: unknown component type 'Nope'"},
        {R"([{"components": [{"type": "Lever", "fields": {"sped": 1}}]}])",
         "test.json: at /0/components/0/fields/sped: 'Lever' has no field 'sped'"},
        {R"([{"components": [{"type": "Lever", "fields": {"door": {"ref": "ghost"}}}]}])",
         "test.json: at /0/components/0/fields/door: no object with id 'ghost'"},
        {R"([{"children": [{"positon": [0, 0, 0]}]}])",
         "test.json: at /0/children/0/positon: unknown key 'positon' in an object description"},
        {R"([{"components": [{"type": "Lever", "fields": {"stats": {"hp": 1.5}}}]}])",
         "test.json: at /0/components/0/fields/stats/hp: expected an integer, got number"},
        // Fields are read after the whole batch is built, yet name where they were.
        {R"([{"children": [{}, {"components": [{"type": "Lever", "fields": {"mood": "x"}}]}]}, {"name": "after"}])",
         "test.json: at /0/children/1/components/0/fields/mood: expected an enum number, got string"},
        {R"([{"name": "a"}, {"layer": 40}])", "test.json: at /1/layer: a layer is 0..31"},
        {R"([{"components": [{"type": "Playlist", "fields": {"steps": [{"type": "WaitStep"}, {"type": "Jump"}]}}]}])",
         "test.json: at /0/components/0/fields/steps/1/type: unknown record type 'Jump'"},
        {R"([{"components": [{"type": "Playlist", "fields": {"steps": [{"duration": 2}]}}]}])",
         "test.json: at /0/components/0/fields/steps/0: a record here needs a \"type\" naming its class"},
        {R"([{"components": [{"type": "Playlist", "fields": {"steps": [{"type": "Unrelated"}]}}]}])",
         "test.json: at /0/components/0/fields/steps/0/type: 'Unrelated' is not a 'Step'"},
        {R"([{"components": [{"type": "Playlist", "fields": {"steps": [{"type": "WaitStep", "realtme": true}]}}]}])",
         "test.json: at /0/components/0/fields/steps/0/realtme: 'WaitStep' has no field 'realtme'"},
    };
    // All cases build into the same world, so anything left over from one of them would show in
    // the object count after the loop.
    for (const Case& c : cases) {
        try {
            Build(c.json);
            // Reached when Build did not throw. It records a failure without ending the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A failed build leaves nothing behind.
    EXPECT_EQ(tw.world().activeScene()->objectCount(), 0u);
}

TEST_F(ReflectionTest, CloneCopiesFieldsAndRemapsInternalReferences) {
    // One reference points inside the subtree to be cloned (inner/Door) and one outside it,
    // because cloning has to treat them differently.
    auto roots = Build(R"([
      {"id": "outside", "components": [{"type": "Door"}]},
      {"id": "lever", "components": [{"type": "Lever", "fields": {"speed": 4, "door": {"ref": "inner/Door"},
          "target": {"ref": "outside"}}}],
       "children": [{"id": "inner", "components": [{"type": "Door"}]}]}
    ])");
    GameObject& clone = Instantiate(*roots[1]);
    auto* lever = clone.GetComponent<Lever>();
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->speed, 4.0f);
    // The clone's door must be the Door of its own child. If the reference were copied unchanged,
    // it would still lead to the original's child. The outside target has no copy, so it stays the
    // same object.
    EXPECT_EQ(lever->door.get(), clone.transform().GetChild(0)->gameObject().GetComponent<Door>());
    EXPECT_EQ(lever->target.get(), roots[0]);
    // The JSON gives no name, so the source has the default "GameObject" and the clone adds its
    // suffix to that.
    EXPECT_EQ(clone.name(), "GameObject(Clone)");
}

TEST_F(ReflectionTest, ListsOfRecordKindsReadByTypeTagAndCloneAsTheirOwnKind) {
    auto roots = Build(R"([{"id": "list", "components": [{"type": "Playlist", "fields": {"steps": [
        {"type": "WaitStep", "duration": 2, "realtime": true}, null, {"type": "OpenStep", "door": {"ref": "list/Door"}}]}},
        {"type": "Door"}]}])");
    // ASSERT macros return from this lambda and not from the test, so a failure on the original
    // does not keep the clone from being checked. Each pass compares with the Door on the object
    // passed in, which for the clone proves that references inside records are remapped too.
    auto check = [](GameObject& go) {
        const auto& steps = go.GetComponent<Playlist>()->steps;
        ASSERT_EQ(steps.size(), 3u);
        auto* wait = dynamic_cast<WaitStep*>(steps[0].get());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->duration, 2.0f);
        EXPECT_TRUE(wait->realtime);
        EXPECT_EQ(steps[1], nullptr);
        auto* open = dynamic_cast<OpenStep*>(steps[2].get());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->duration, 1.0f) << "a field left out keeps its default";
        EXPECT_EQ(open->door.get(), go.GetComponent<Door>());
    };
    check(*roots[0]);
    GameObject& clone = Instantiate(*roots[0]);
    check(clone);
    // Equal contents could also come from sharing, so the addresses are compared: the clone must
    // own a separate record.
    EXPECT_NE(clone.GetComponent<Playlist>()->steps[0].get(), roots[0]->GetComponent<Playlist>()->steps[0].get());
}

TEST_F(ReflectionTest, ComponentsFoundByTypeOrInterfaceName) {
    // The result of Add can still be edited, and here it gains an interface name. That name then
    // finds the component just as its type name does, while a type that is not on the object gives
    // null.
    TypeRegistry::Instance().Add<Door>("Door").interfaces = {"IOpenable"};
    auto roots = Build(R"([{"components": [{"type": "Door"}]}])");
    EXPECT_NE(roots[0]->GetComponent("IOpenable"), nullptr);
    EXPECT_NE(roots[0]->GetComponent("Door"), nullptr);
    EXPECT_EQ(roots[0]->GetComponent("Lever"), nullptr);
}

TEST(EventTest, HandlersRemovedDuringRaiseAreSkippedAndThrowersLogged) {
    testing_support::LogCapture log;
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before subscribing because the first handler captures them by reference and needs
    // the handle of b, which is not assigned until later.
    EventHandle a, b, c;
    a = event.Subscribe([&](int) {
        calls.push_back("a");
        event.Unsubscribe(b);
        event.Unsubscribe(a);
    });
    b = event.Subscribe([&](int) { calls.push_back("b"); });
    c = event.Subscribe([&](int) {
        calls.push_back("c");
        throw std::runtime_error("handler failed");
    });
    // Subscribed after the handler that throws, so seeing "d1" shows that the exception did not
    // stop the round. Its handle is dropped, yet it stays subscribed.
    event.Subscribe([&](int v) { calls.push_back("d" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // In the first round a removes b and itself, b is skipped although its turn was still to come,
    // c throws and d runs. The second round has c and d left. c threw in both, hence two logged
    // errors.
    EXPECT_THAT(calls, testing::ElementsAre("a", "c", "d1", "c", "d2"));
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST(JsonTest, FloatsWriteInShortestFormWithDecimalPoint) {
    // Widened to double, 0.1f is 0.10000000149011612, so the shortest form has to be found for the
    // float itself. A whole number keeps its ".0" and so still reads as a float.
    EXPECT_EQ(FloatToJson(0.1f).dump(), "0.1");
    EXPECT_EQ(FloatToJson(1.0f).dump(), "1.0");
    EXPECT_EQ(FloatToJson(-2.5e-7f).dump(), "-2.5e-07");
}

// A method taking an object is wired like any other and gets the object the
// list is invoked with; a fixed argument for it is refused.
TEST_F(ReflectionTest, CallbacksPassTheObjectTheyAreInvokedWith) {
    auto roots = Build(R"([
      {"id": "gate", "name": "Gate", "components": [{"type": "Gate"}]},
      {"id": "sensor", "name": "Sensor", "components": [{"type": "Sensor", "fields": {
        "onEnter": [{"target": "gate/Gate", "method": "Entered"}]}}]}
    ])");
    // Passes the sensor's own object, so the gate records the name "Sensor" and not its own.
    roots[1]->GetComponent<Sensor>()->onEnter.Invoke(*roots[1]);
    EXPECT_EQ(roots[0]->GetComponent<Gate>()->entered, std::vector<std::string>{"Sensor"});
    EXPECT_THROW(Build(R"([{"id": "g", "name": "G", "components": [{"type": "Gate"}]},
      {"name": "S", "components": [{"type": "Sensor", "fields": {
        "onEnter": [{"target": "g/Gate", "method": "Entered", "arg": "x"}]}}]}])"),
                 ContentError);
}

}  // namespace
