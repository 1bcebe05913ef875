/*
 * Drives trigger zones through a small physics world and checks which bodies raise enter and exit
 * events, in which frame and in what order. A test builds a zone from JSON, hooks the journal to
 * it with Listen, places or changes a body and then steps the world, so events end up as strings
 * that start with a frame number. Tests that loop over a table construct a new TriggerScene per
 * case, so journal and frame count start afresh. Listen has to run before the first Step, or the
 * first enters would go unrecorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/triggers/LayerTrigger.h"
#include "core/triggers/SimpleTrigger.h"
#include "core/triggers/TriggerCounter.h"
#include "engine/core/World.h"
#include "tests/core/triggers/TriggerFixture.h"

using engine::GameObject;
using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace triggers_test;

namespace {

// GoogleTest rejects a suite that mixes TEST and TEST_F, so the fixture-based tests here need a
// suite name other than SimpleTrigger.
struct SimpleTriggers : TriggerWorld {};

// Writes the stays the zone gets, next to its trigger's events.
class StayLog : public engine::Behaviour {
public:
    // The journal is kept by reference and must outlive the component. TriggerScene declares its
    // journal before the world, so the journal is destroyed after it.
    explicit StayLog(Journal& journal) : _journal(journal) {}
    void OnTriggerStay(engine::Collider& other) override {
        _journal.push_back(TriggerScene::Frame() + " stay " + other.gameObject().name());
    }

private:
    Journal& _journal;
};

// Trigger type 4 filters by layer. No mask is given, so the default applies, which takes layer 0,
// where the test bodies are created. Any component that reads the same field can be named as the
// type, as TriggerCounter is below.
Json LayerZone(const std::string& type = "SimpleTrigger") {
    return Zone("zone", {{"type", type}, {"fields", {{"_triggerType", 4}}}});
}

TEST(SimpleTrigger, BodyWalkingThroughEntersStaysAndExitsInFrameOrder) {
    for (BodyKind kind : {BodyKind::CharacterController, BodyKind::KinematicRigidbody, BodyKind::PlainCollider}) {
        SCOPED_TRACE(Name(kind));
        TriggerScene s;
        s.Build(Json::array({LayerZone()}));
        s.Listen(s.Get<SimpleTrigger>("zone"));
        // Listen covers enter and exit only; stays arrive as a callback on the zone's own object,
        // so the logger has to sit there.
        s.Object("zone").AddComponent<StayLog>(s.journal);
        // 0.5 a frame along X from x = -2.25: overlapping while |x| <= 1.5.
        GameObject& walker = s.Body("walker", {-2.25f, 0, 0}, kind);
        // The limit of 1.5 is the box's half size 1 plus the body's radius 0.5. Frame 1 sees x =
        // -1.25 and enters, frame 6 sees 1.25 and still stays, frame 7 sees 1.75 and exits. Frames
        // 8 and 9 run on outside the zone to show that nothing follows the exit. No position falls
        // exactly on 1.5, so rounding cannot shift an event.
        for (int frame = 0; frame < 10; ++frame) {
            TriggerScene::MoveBy(walker, {0.5f, 0, 0});
            s.Step();
        }
        if (kind == BodyKind::PlainCollider) {
            // Neither side is a body, so nothing is seen: movers driven by a
            // navigation agent need a Rigidbody or a controller too.
            EXPECT_THAT(s.journal, IsEmpty());
            continue;
        }
        // The step of frame n sees the walker at x = -2.25 + 0.5 (n + 1).
        EXPECT_THAT(s.journal, ElementsAre("1 enter walker", "2 stay walker", "3 stay walker", "4 stay walker",
                                           "5 stay walker", "6 stay walker", "7 exit walker"));
    }
}

TEST(SimpleTrigger, BodyInsideThatIsDeactivatedOrDestroyedLeaves) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(GameObject& body);
    };
    const Case cases[] = {
        {"deactivated", [](GameObject& b) { b.SetActive(false); }},
        {"destroyed", [](GameObject& b) { engine::Destroy(b); }},
        {"collider disabled", [](GameObject& b) { b.GetComponent<engine::SphereCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        s.Build(Json::array({LayerZone("TriggerCounter")}));
        auto& counter = s.Get<TriggerCounter>("zone");
        s.Listen(counter);
        GameObject& body = s.Body("body", {0.5f, 0, 0});
        // The enter comes in the first step; the second shows that a body resting inside is not
        // counted again.
        s.Step(2);
        ASSERT_EQ(counter.Count(), 1);
        c.act(body);
        // The body reference is not used after this step, since in the destroyed case the object
        // is gone. The exit's frame is left open by matching the end of the entry alone, but the
        // event must still be able to name the body.
        s.Step(2);
        EXPECT_THAT(s.journal, ElementsAre("0 enter body", testing::EndsWith(" exit body")));
        EXPECT_EQ(counter.Count(), 0);
    }
}

TEST(SimpleTrigger, FiltersPassOnlyMatchingObjects) {
    struct Case {
        const char* name;
        Json fields;
        // Runs after the body is created and before the first step, so the filter meets the
        // finished object when it enters.
        void (*dress)(GameObject& body);
        bool passes;
    };
    auto plain = [](GameObject&) {};
    auto onLayer9 = [](GameObject& b) { b.SetLayer(9); };
    auto tagged = [](GameObject& b) { b.SetTag("Player"); };
    auto carrying = [](GameObject& b) { b.AddComponent<Carryable>(); };
    auto withLayerTrigger = [](GameObject& b) { b.AddComponent<LayerTrigger>(); };
    const Json triggerOfObjects = {{"TypeName", "ITrigger"}, {"GenericParameterTypeNames", {"GameObject"}}};
    // Types 2 and 3 look for a component by the name in _stringValue, which may also be an
    // interface or a base class: "Collider" matches the body's SphereCollider. Types 0 and 1 take
    // the name from _genericTypeSpec, 5 compares the tag and 4 tests the layer's bit, so 1 << 9
    // accepts layer 9 and no other.
    const std::vector<Case> cases = {
        {"default mask takes layer 0", {{"_triggerType", 4}}, plain, true},
        {"default mask skips layer 9", {{"_triggerType", 4}}, onLayer9, false},
        {"mask of layer 9", {{"_triggerType", 4}, {"_triggerLayerMask", 1 << 9}}, onLayer9, true},
        {"tag matches", {{"_triggerType", 5}, {"_stringValue", "Player"}}, tagged, true},
        {"tag differs", {{"_triggerType", 5}, {"_stringValue", "Player"}}, plain, false},
        {"component present", {{"_triggerType", 3}, {"_stringValue", "Carryable"}}, carrying, true},
        {"component absent", {{"_triggerType", 3}, {"_stringValue", "Carryable"}}, plain, false},
        {"interface", {{"_triggerType", 2}, {"_stringValue", "ICarryable"}}, carrying, true},
        {"base class", {{"_triggerType", 3}, {"_stringValue", "Collider"}}, plain, true},
        {"generic interface", {{"_triggerType", 0}, {"_genericTypeSpec", triggerOfObjects}}, withLayerTrigger, true},
        {"generic interface absent", {{"_triggerType", 1}, {"_genericTypeSpec", triggerOfObjects}}, carrying, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        s.Build(Json::array({Zone("zone", {{"type", "SimpleTrigger"}, {"fields", c.fields}})}));
        s.Listen(s.Get<SimpleTrigger>("zone"));
        GameObject& body = s.Body("body", {0.5f, 0, 0});
        c.dress(body);
        s.Step();
        // At x = 5 the body reaches no nearer than 4.5, well clear of the zone's edge at 1. A
        // rejected body must stay silent here too: no exit without an enter.
        body.transform().SetPosition({5, 0, 0});
        s.Step();
        if (c.passes) EXPECT_THAT(s.journal, ElementsAre("0 enter body", "1 exit body"));
        else EXPECT_THAT(s.journal, IsEmpty());
    }
}

TEST(SimpleTrigger, UnknownTypeNameIsReportedOnceAndLetsNothingThrough) {
    struct Case {
        const char* name;
        Json fields;
        const char* reported;
    };
    // The report joins the parameter names with a comma and no space, as the expected text below
    // shows.
    const Json unknownGeneric = {{"TypeName", "ITrigger"}, {"GenericParameterTypeNames", {"Player", "Int"}}};
    const Case cases[] = {
        {"component", {{"_triggerType", 3}, {"_stringValue", "Carriable"}}, "'Carriable'"},
        {"generic", {{"_triggerType", 0}, {"_genericTypeSpec", unknownGeneric}}, "'ITrigger<Player,Int>'"},
        {"no name", {{"_triggerType", 2}}, "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene s;
        // Capturing starts before Build, so an error logged while the zone is being built is
        // counted.
        testing_support::LogCapture log;
        s.Build(Json::array({Zone("zone", {{"type", "SimpleTrigger"}, {"fields", c.fields}})}));
        s.Listen(s.Get<SimpleTrigger>("zone"));
        // The error is due before any step and without a body near, so a wrong name shows up even
        // in a zone nobody enters. The ASSERT also guards the index into the list below.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], testing::HasSubstr(c.reported));
        EXPECT_THAT(log.errors()[0], testing::HasSubstr("'zone'"));
        // This body would pass a filter for the registered name "Carryable", so the silence comes
        // from the unresolved name and not from a poor candidate.
        s.Body("body", {0.5f, 0, 0}).AddComponent<Carryable>();
        s.Step(3);
        EXPECT_THAT(s.journal, IsEmpty());
        EXPECT_EQ(log.errors().size(), 1u);
    }
}

TEST(SimpleTrigger, EditorCallbacksRunBeforeCodeEventsUnlessTurnedOff) {
    for (bool useEditorEvents : {true, false}) {
        SCOPED_TRACE(useEditorEvents);
        TriggerScene s;
        s.Build(Json::array({
            {{"id", "rec"}, {"name", "rec"}, {"components", {{{"type", "Recorder"}}}}},
            Zone("zone", {{"type", "SimpleTrigger"},
                          {"fields",
                           {{"_triggerType", 4},
                            {"_useEditorEvents", useEditorEvents},
                            {"OnEditorEnter", {{{"target", "rec/Recorder"}, {"method", "EditorEnter"}}}},
                            {"OnEditorExit", {{{"target", "rec/Recorder"}, {"method", "EditorExit"}}}}}}}),
        }));
        // Recorder drops notes while its journal is null, so this must be set before the first
        // step or the wired callbacks would vanish unnoticed.
        s.Get<Recorder>("rec").journal = &s.journal;
        s.Listen(s.Get<SimpleTrigger>("zone"));
        GameObject& body = s.Body("body", {0.5f, 0, 0});
        s.Step();
        body.transform().SetPosition({5, 0, 0});
        s.Step();
        if (useEditorEvents)
            EXPECT_THAT(s.journal, ElementsAre("editor enter", "0 enter body", "editor exit", "1 exit body"));
        else
            EXPECT_THAT(s.journal, ElementsAre("0 enter body", "1 exit body"));
    }
}

TEST_F(SimpleTriggers, CounterTellsFirstEnterAndLastExitOnly) {
    Build(Json::array({
        {{"id", "rec"}, {"name", "rec"}, {"components", {{{"type", "Recorder"}}}}},
        Zone("zone", {{"type", "TriggerCounter"},
                      {"fields",
                       {{"_triggerType", 4},
                        {"OnFirstEnter", {{{"target", "rec/Recorder"}, {"method", "FirstEnter"}}}},
                        {"OnLastExit", {{{"target", "rec/Recorder"}, {"method", "LastExit"}}}}}}}),
    }));
    Get<Recorder>("rec").journal = &journal;
    auto& counter = Get<TriggerCounter>("zone");
    // Here the code event comes before the wired callback: "0 enter a" precedes "first enter", and
    // "3 exit b" precedes "last exit". The count runs 1, 2, 1, 0, and the callbacks fire just on
    // the changes from 0 to 1 and from 1 to 0.
    Listen(counter);
    GameObject& a = Body("a", {0.5f, 0, 0});
    Step();
    GameObject& b = Body("b", {-0.5f, 0, 0});
    Step();
    EXPECT_EQ(counter.Count(), 2);
    a.transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(counter.Count(), 1);
    b.transform().SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_THAT(journal, ElementsAre("0 enter a", "first enter", "1 enter b", "2 exit a", "3 exit b", "last exit"));
}

TEST_F(SimpleTriggers, LayerTriggerPassesMaskedLayersToCode) {
    Build(Json::array({Zone("zone", {{"type", "LayerTrigger"}, {"fields", {{"_triggerLayerMask", 1 << 8}}}})}));
    Listen(Get<LayerTrigger>("zone"));
    Body("default", {0.5f, 0, 0});
    // The layer is set before the step, so the zone sees the body on layer 8 from the start. The
    // mask 1 << 8 has no bit for layer 0, which keeps "default" out.
    Body("player", {-0.5f, 0, 0}).SetLayer(8);
    Step();
    // Both bodies go in the same frame, yet one exit is expected, because "default" was never let
    // in.
    Object("player").SetActive(false);
    Object("default").SetActive(false);
    Step();
    EXPECT_THAT(journal, ElementsAre("0 enter player", "1 exit player"));
}

}  // namespace
