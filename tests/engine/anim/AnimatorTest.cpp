/*
 * Drives animators frame by frame through a test world and checks which state, time, weights and
 * events come out. Each fixture test builds a controller from JSON, puts it on an object together
 * with a probe, sets parameters, steps by a fixed amount and reads the state back. A step runs
 * Update first and the animators after it, so a parameter written in Update counts in the same
 * frame. Events reach the probe through its reflected methods, which record the frame time. The
 * last tests cover refused controllers, enabling, and loading a controller from a file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/AnimatorTypes.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/loop/Time.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so normalized times compare exactly

// The object argument of an event.
class ChopMarker : public DataAsset {};

// Receives animation events and records what arrived when.
class EventProbe : public Behaviour {
public:
    // What arrived and in which frame; equality compares the time exactly, which works because
    // frame times here are multiples of kDt.
    struct Call {
        std::string what;
        float time;
        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& c, std::ostream* os) { *os << c.what << " @" << c.time; }
    };
    std::vector<Call> calls;
    // Records the game time of the frame, not the event's time in the clip, so a late or early
    // firing shows up.
    void Record(std::string what) { calls.push_back({std::move(what), Time::time()}); }
    void Hit(int n) { Record("Hit " + std::to_string(n)); }
    void Step() { Record("Step"); }
    void Scale(float f) { Record("Scale " + std::to_string(f)); }
    void Say(std::string s) { Record("Say " + s); }
    void Mark(ChopMarker* m) { Record(m ? "Mark " + m->name() : "Mark none"); }
    void Full(AnimationEvent e) { Record("Full " + e.function + " " + std::to_string(e.intParameter)); }
    // Events find their method by the names given here, and the method's parameter type decides
    // which part of the event is passed.
    static void Reflect(TypeBuilder<EventProbe>& t) {
        t.Method("Hit", &EventProbe::Hit)
            .Method("Step", &EventProbe::Step)
            .Method("Scale", &EventProbe::Scale)
            .Method("Say", &EventProbe::Say)
            .Method("Mark", &EventProbe::Mark)
            .Method("Full", &EventProbe::Full);
    }
};

// Writes the speed parameter in Update, as the player's mover does.
class SpeedWriter : public Behaviour {
public:
    Animator* animator = nullptr;
    float speed = 0;
    // Writes every frame while enabled, so a test that sets MoveSpeed itself must disable this
    // first.
    void Update() override { animator->SetFloat(kMoveSpeed, speed); }
    static constexpr int kMoveSpeed = Animator::StringToHash("MoveSpeed");
};

// Hands out one shared marker for each asset path and renames it to that path, so a test can tell
// from the name which path was asked for. A second load renames the object that the first caller
// holds.
class Assets final : public AssetProvider {
public:
    DataAsset& LoadAsset(std::string_view path) override {
        marker.SetName(std::string(path));
        marker.SetAssetPath(std::string(path));
        return marker;
    }
    const Template& LoadTemplate(std::string_view) override { throw ContentError("no templates here"); }
    ChopMarker marker;
};

struct AnimatorTest : testing::Test {
    AnimatorTest() {
        RegisterAnimatorTypes();
        TypeRegistry::Instance().Add<EventProbe>("EventProbe");
        TypeRegistry::Instance().Add<ChopMarker>("ChopMarker");
    }

    // Puts the probe and the animator on the same object, since that is where events look for
    // their methods. The fixture owns the controller and the animator gets a raw pointer, so a
    // second call would destroy the controller an earlier animator uses: call it once per test.
    Animator& Make(const char* fields) {
        controller = AnimatorController::FromJson(Json::parse(fields), "assets/anim/Test.json", &assets);
        GameObject& go = GameObject::Create("Hero");
        probe = &go.AddComponent<EventProbe>();
        Animator& animator = go.AddComponent<Animator>();
        animator.SetController(controller.get());
        return animator;
    }
    // Tries the known names in turn. A state missing from the list comes back as a question mark,
    // so tests with new state names must add them here.
    static std::string State(Animator& a, int layer = 0) {
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", "Walk", "Run", "Attack", "Die", "Swing", "Locomotion", "Carry", "Empty"})
            if (info.IsName(name)) return name;
        return "?";
    }

    TestWorld tw;
    Assets assets;
    std::unique_ptr<AnimatorController> controller;
    EventProbe* probe = nullptr;
};

// Idle and Walk switch on MoveSpeed around 0.1, Attack starts from Idle alone and returns at its
// end, and Die can be entered from any state. Walk has no way to Attack, which the trigger test
// relies on.
constexpr const char* kLocomotion = R"({
  "parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Dead", "type": "Bool"}, {"name": "Gait", "type": "Int", "default": 0}],
  "clips": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
            {"name": "Attack", "length": 0.5}, {"name": "Die", "length": 1}],
  "layers": [{"states": [
    {"name": "Idle", "clip": "Idle", "transitions": [
       {"to": "Walk", "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}]},
       {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
    {"name": "Walk", "clip": "Walk", "transitions": [
       {"to": "Idle", "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.1},
                                     {"parameter": "Gait", "mode": "NotEqual", "threshold": 3}]}]},
    {"name": "Attack", "clip": "Attack", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Die", "clip": "Die"}],
   "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}]}]}]
})";

TEST_F(AnimatorTest, FloatConditionWrittenInUpdateSwitchesStateInTheSameFrame) {
    Animator& animator = Make(kLocomotion);
    auto& writer = animator.gameObject().AddComponent<SpeedWriter>();
    writer.animator = &animator;
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, kDt / 2) << "Idle lasts 2 s";

    writer.speed = 0.1f;  // not above the threshold
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Idle");
    writer.speed = 2;
    // The frame that takes a transition leaves the new state at 0; it advances from the next frame
    // on.
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Walk");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0) << "entered this frame";

    // Back to Idle needs both conditions: slow, and a gait other than 3.
    animator.gameObject().GetComponent<SpeedWriter>()->SetEnabled(false);
    // Holds only because the writer is disabled; its Update would set MoveSpeed back to 2.
    animator.SetFloat("MoveSpeed", 0);
    animator.SetInteger("Gait", 3);
    tw.Step(2, kDt);
    EXPECT_EQ(State(animator), "Walk");
    animator.SetInteger("Gait", 1);
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndExitTimeReturns) {
    Animator& animator = Make(kLocomotion);
    animator.SetTrigger("Attack");
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Attack");
    EXPECT_FALSE(animator.GetTrigger("Attack")) << "the transition consumed it";

    // Attack lasts 0.5 s: its exit time of 1 is crossed on the fourth frame.
    tw.Step(3, kDt);
    // Entered at 0 and moving 0.125 / 0.5 = 0.25 per frame, Attack stands at 0.75 here and reaches
    // 1 on the next frame.
    EXPECT_EQ(State(animator), "Attack");
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Idle");
    tw.Step(4, kDt);
    EXPECT_EQ(State(animator), "Idle") << "no second attack from the same trigger";

    // A trigger no transition takes stays set until reset.
    animator.SetFloat("MoveSpeed", 1);
    // MoveSpeed 1 keeps Walk from going back to Idle, where the trigger would be taken.
    animator.Play("Walk");
    animator.SetTrigger("Attack");
    tw.Step(2, kDt);
    EXPECT_TRUE(animator.GetTrigger("Attack"));
    animator.ResetTrigger("Attack");
    EXPECT_FALSE(animator.GetTrigger("Attack"));

    // Any-state transitions come first and don't re-enter their own state.
    animator.SetBool("Dead", true);
    // The entering frame leaves Die at 0, so the three frames below bring it to 0.375. Dead stays
    // true, so re-entry would show as a time of 0.
    tw.Step(1, kDt);
    EXPECT_EQ(State(animator), "Die");
    tw.Step(3, kDt);
    EXPECT_EQ(State(animator), "Die");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * kDt) << "never restarted";
}

TEST_F(AnimatorTest, ExitTimesInLoopsWaitForTheNextCycleAndDurationsCrossFade) {
    // The transition has both an exit time and a condition: the condition must hold at the moment
    // 0.5 is crossed, and the fade then takes 0.25, two frames.
    Animator& animator = Make(R"({
      "parameters": [{"name": "Tired", "type": "Bool"}],
      "clips": [{"name": "Walk", "length": 1, "loop": true}, {"name": "Idle", "length": 1, "loop": true}],
      "layers": [{"states": [
        {"name": "Walk", "clip": "Walk", "transitions": [
          {"to": "Idle", "exitTime": 0.5, "duration": 0.25, "conditions": [{"parameter": "Tired", "mode": "If"}]}]},
        {"name": "Idle", "clip": "Idle"}]}]})");
    tw.Step(3, kDt);  // 0.375
    animator.SetBool("Tired", true);
    tw.Step(1, kDt);  // 0.5: the exit time is reached with the condition true
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(State(animator), "Walk") << "the state being left stays current during the fade";
    tw.Step(1, kDt);
    // One frame of the fade is 0.125 / 0.25 = 0.5, and the outgoing clip's weight falls by the
    // same share.
    EXPECT_FLOAT_EQ(animator.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    const auto clips = animator.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_FLOAT_EQ(clips[0].weight, 0.5f);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Idle"));
    tw.Step(1, kDt);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "it played during the fade";

    // A condition that becomes true after the exit time waits for the next cycle.
    animator.Play("Walk");
    // Play starts Walk again at 0; Tired must be false while 0.5 is passed for the first time.
    animator.SetBool("Tired", false);
    tw.Step(5, kDt);  // 0.625
    animator.SetBool("Tired", true);
    tw.Step(6, kDt);  // 1.375
    // Tired has been true since 0.625, yet the next chance is at 1.5, half way through the second
    // cycle.
    EXPECT_FALSE(animator.IsInTransition(0));
    tw.Step(1, kDt);  // 1.5
    EXPECT_TRUE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, BlendTreeWeighsTheTwoChildrenAroundItsParameter) {
    // The children are listed out of order and come back sorted by threshold.
    Animator& animator = Make(R"({
      "parameters": [{"name": "MoveSpeed", "type": "Float"}],
      "clips": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
                {"name": "Run", "length": 0.5, "loop": true}],
      "layers": [{"states": [{"name": "Locomotion", "blendTree": {"parameter": "MoveSpeed", "children": [
        {"clip": "Run", "threshold": 6}, {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 2}]}}]}]})");
    struct Case {
        float speed;
        std::vector<std::pair<std::string, float>> weights;
        float length;
    };
    // Between two thresholds the weights are linear: at 5, Run gets (5 - 2) / (6 - 2) = 0.75 and
    // Walk 0.25, and the length is 0.25 * 1 + 0.75 * 0.5 = 0.625. Outside the thresholds the end
    // child gets all, and children without weight are left out.
    const Case cases[] = {
        {-1, {{"Idle", 1}}, 2},
        {0, {{"Idle", 1}}, 2},
        {1, {{"Idle", 0.5f}, {"Walk", 0.5f}}, 1.5f},
        {2, {{"Walk", 1}}, 1},
        {5, {{"Walk", 0.25f}, {"Run", 0.75f}}, 0.625f},
        {9, {{"Run", 1}}, 0.5f},
    };
    for (const Case& c : cases) {
        animator.SetFloat("MoveSpeed", c.speed);
        std::vector<std::pair<std::string, float>> got;
        // No Step is needed: weights and length follow the parameter's present value.
        for (const AnimatorClipInfo& info : animator.GetCurrentAnimatorClipInfo(0))
            got.emplace_back(info.clip->name, info.weight);
        EXPECT_EQ(got, c.weights) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, c.length) << "speed " << c.speed;
    }
    // The tree advances by its blended length: 0.625 s per cycle at speed 5.
    animator.SetFloat("MoveSpeed", 5);
    tw.Step(1, kDt);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
}

TEST_F(AnimatorTest, LayersHaveWeightsAndSilentLayersFireNoEvents) {
    // Unset values get defaults: the first layer is called Base Layer and weighs 1, while the
    // later layer Hands weighs 0. Upper sets its own weight.
    Animator& animator = Make(R"({
      "parameters": [],
      "clips": [{"name": "Idle", "length": 1, "loop": true},
                {"name": "Carry", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]}],
      "layers": [{"states": [{"name": "Idle", "clip": "Idle"}]},
                 {"name": "Hands", "states": [{"name": "Carry", "clip": "Carry"}]},
                 {"name": "Upper", "weight": 0.5, "blending": "Additive", "states": [{"name": "Empty", "clip": "Idle"}]}]})");
    EXPECT_EQ(animator.layerCount(), 3);
    EXPECT_EQ(animator.GetLayerIndex("Hands"), 1);
    EXPECT_EQ(animator.GetLayerName(0), "Base Layer");
    EXPECT_EQ(animator.GetLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.5f);
    EXPECT_EQ(State(animator, 1), "Carry");

    tw.Step(4, kDt);
    EXPECT_TRUE(probe->calls.empty()) << "a layer at weight 0 still plays but fires nothing";
    // Four frames of 0.125 s are one full cycle of the 0.5 s clip; its event at 0.25 s, half way,
    // was passed without a call.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 1.0f);

    animator.SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1);
    tw.Step(2, kDt);  // 1.0 -> 1.5 crosses the event at 1.5
    // The event passed in the silent cycle is not made up for; only the crossing on the sixth
    // frame counts.
    EXPECT_EQ(probe->calls, (std::vector<EventProbe::Call>{{"Step", 6 * kDt}}));

    LogCapture log;
    animator.SetLayerWeight(7, 1);
    animator.SetLayerWeight(7, 1);
    EXPECT_EQ(log.warnings().size(), 1u) << "a bad layer index is reported once";
    EXPECT_THAT(log.warnings()[0], testing::HasSubstr("layer 7"));
}

TEST_F(AnimatorTest, EventsFireInTheFrameTheirTimeIsCrossedAndAgainEachLoop) {
    // Events are listed out of time order, and one sits at the very end of the loop, on the
    // boundary with the next cycle.
    Animator& animator = Make(R"({
      "parameters": [],
      "clips": [{"name": "Swing", "length": 1, "loop": true, "events": [
        {"time": 1, "function": "Hit", "int": 3}, {"time": 0.3, "function": "Hit", "int": 1},
        {"time": 0.6, "function": "Hit", "int": 2}]}],
      "layers": [{"states": [{"name": "Swing", "clip": "Swing"}]}]})");
    tw.Step(8, kDt);  // 0 .. 1.0
    using Calls = std::vector<EventProbe::Call>;
    // 0.3 is crossed between 0.25 and 0.375, the third frame; 0.6 between 0.5 and 0.625, the
    // fifth; 1 is reached exactly on the eighth.
    EXPECT_EQ(probe->calls, (Calls{{"Hit 1", 3 * kDt}, {"Hit 2", 5 * kDt}, {"Hit 3", 8 * kDt}}));
    tw.Step(3, kDt);  // 1.375: the second loop's first hit
    EXPECT_EQ(probe->calls.back(), (EventProbe::Call{"Hit 1", 11 * kDt}));

    // Several in one frame, across the wrap, in clip order: 1.375 -> 2.375.
    probe->calls.clear();
    // At speed 8 one frame covers 8 * 0.125 = 1 whole cycle, passing 1.6, 2.0 and 2.3 in that
    // order.
    animator.SetSpeed(8);
    tw.Step(1, kDt);
    EXPECT_EQ(probe->calls, (Calls{{"Hit 2", 12 * kDt}, {"Hit 3", 12 * kDt}, {"Hit 1", 12 * kDt}}));

    // Speed 0 holds the clip and fires nothing; a disabled animator doesn't step.
    probe->calls.clear();
    animator.SetSpeed(0);
    tw.Step(4, kDt);
    animator.SetSpeed(1);
    animator.SetEnabled(false);
    tw.Step(8, kDt);
    EXPECT_TRUE(probe->calls.empty());
    // The eight disabled frames would add 1.0 at speed 1, so the unchanged 2.375 shows that
    // neither case advances the clip.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.375f);
}

TEST_F(AnimatorTest, EventArgumentsFollowTheReceivingMethod) {
    // The three events at 0.2 are handled in their listed order. The one named Nobody matches no
    // method and ends as a warning.
    Make(R"({
      "parameters": [],
      "clips": [{"name": "Swing", "length": 1, "events": [
        {"time": 0, "function": "Scale", "float": 0.5}, {"time": 0.1, "function": "Say", "string": "chop"},
        {"time": 0.2, "function": "Mark", "object": {"asset": "assets/ids/Chop.json"}},
        {"time": 0.2, "function": "Full", "int": 4}, {"time": 0.2, "function": "Nobody"}]}],
      "layers": [{"states": [{"name": "Swing", "clip": "Swing"}]}]})");
    LogCapture log;
    // The first frame covers 0 to 0.125, start included, so the events at 0 and 0.1 both fire; 0.2
    // falls in the second frame.
    tw.Step(2, kDt);
    tw.Step(10, kDt);  // a clip that doesn't loop fires each event once
    EXPECT_EQ(probe->calls, (std::vector<EventProbe::Call>{{"Scale 0.500000", kDt},
                                                           {"Say chop", kDt},
                                                           {"Mark assets/ids/Chop.json", 2 * kDt},
                                                           {"Full Full 4", 2 * kDt}}));
    EXPECT_EQ(log.warnings(), (std::vector<std::string>{"Animation event 'Nobody' on 'Hero' has no receiver"}));
}

TEST_F(AnimatorTest, SpeedParameterMultipliesTheStateSpeed) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Attack Speed", "type": "Float", "default": 1}],
      "clips": [{"name": "Attack", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Hit", "int": 0}]}],
      "layers": [{"states": [{"name": "Attack", "clip": "Attack", "speed": 0.5, "speedParameter": "Attack Speed"}]}]})");
    tw.Step(2, kDt);
    // The rate is state speed times parameter: 0.5 * 1 * 0.125 = 0.0625 per frame, so two frames
    // give 0.125.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    animator.SetFloat("Attack Speed", 4);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 4);
    tw.Step(2, kDt);  // 0.125 + 2 * 0.25
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
    // At 0.25 per frame the time goes 0.125, 0.375, 0.625, so 0.5 is crossed on the fourth frame.
    EXPECT_EQ(probe->calls, (std::vector<EventProbe::Call>{{"Hit 0", 4 * kDt}}));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreWarnedOnce) {
    Animator& animator = Make(kLocomotion);
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("ForwardStrafe", 1);
        animator.SetBool("MoveSpeed", true);
        animator.Play("Fly");
    }
    EXPECT_EQ(log.warnings(), (std::vector<std::string>{
                                  "Animator 'Hero': parameter 'ForwardStrafe' does not exist",
                                  "Animator 'Hero': SetBool can't be used on parameter 'MoveSpeed', which is a Float",
                                  "Animator 'Hero': no state 'Fly' to play"}));
    // The refused SetBool changed nothing: the parameter keeps its default and Idle stays current.
    EXPECT_FLOAT_EQ(animator.GetFloat("MoveSpeed"), 0);
    EXPECT_EQ(State(animator), "Idle");
}

TEST_F(AnimatorTest, MalformedControllersNameFilePointerAndFault) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // A clip without a length counts as 1 s, which is where the range in the event case comes
    // from. In the last case the misspelt field is reported although clip A does not exist either,
    // so unknown fields are found before clip names are resolved.
    const Case cases[] = {
        {R"({"clips": [{"name": "A", "length": 0}], "layers": [{"states": [{"name": "S", "clip": "A"}]}]})",
         "at /fields/clips/0/length: a clip's length is a number of seconds above 0"},
        {R"({"clips": [{"name": "A"}], "layers": [{"states": [{"name": "S", "clip": "B"}]}]})",
         "at /fields/layers/0/states/0/clip: no clip 'B'"},
        {R"({"clips": [{"name": "A"}], "layers": [{"states": [{"name": "S", "clip": "A",
             "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
         "at /fields/layers/0/states/0/transitions/0/to: no state 'T' in layer 'Base Layer'"},
        {R"({"parameters": [{"name": "Speed", "type": "Float"}], "clips": [{"name": "A"}],
             "layers": [{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S",
               "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]}]})",
         "at /fields/layers/0/states/0/transitions/0/conditions/0/parameter: parameter 'Speed' can't be used with If "
         "or IfNot"},
        {R"({"clips": [{"name": "A"}], "layers": [{"states": [{"name": "S", "clip": "A", "transitions": [{"to": "S"}]}]}]})",
         "at /fields/layers/0/states/0/transitions/0: a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "Go", "type": "Switch"}], "layers": []})",
         "at /fields/parameters/0/type: expected a parameter type (\"Float\", \"Int\", \"Bool\", \"Trigger\"), got "
         "\"Switch\""},
        {R"({"clips": [{"name": "A", "events": [{"time": 2, "function": "F"}]}], "layers": []})",
         "at /fields/clips/0/events/0/time: an event's time lies within its clip (0 to 1.0 s)"},
        {R"({"layers": [{"states": [{"name": "S", "clip": "A", "spead": 1}]}]})",
         "at /fields/layers/0/states/0/spead: 'AnimatorState' has no field 'spead'"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(Json::parse(c.fields), "assets/anim/Bad.json");
            ADD_FAILURE() << "no error for " << c.fields;
        } catch (const ContentError& e) {
            // The whole text is compared, so a change of wording in a message has to be made here
            // too.
            EXPECT_EQ(e.what(), std::string("assets/anim/Bad.json: ") + c.message);
        }
    }
}

TEST_F(AnimatorTest, StepsOnlyWhileEnabledOnALiveObject) {
    Animator& animator = Make(kLocomotion);
    tw.Step(1, kDt);
    EXPECT_EQ(tw.engine().Module<AnimatorSystem>().count(), 1u);
    animator.gameObject().SetActive(false);
    // Deactivating the object takes its animator out of the system at once, without waiting for a
    // step.
    EXPECT_EQ(tw.engine().Module<AnimatorSystem>().count(), 0u);
    tw.Step(4, kDt);
    animator.gameObject().SetActive(true);
    tw.Step(1, kDt);
    // Two frames ran, one before and one after the pause: 2 * 0.125 / 2 = 0.125. Reactivating
    // continues the state instead of restarting it.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2 * kDt / 2);
}

// Does not use the fixture, so it registers the animator types itself. Here the controller is
// loaded by path while the scene is built, instead of being handed over with SetController.
TEST(AnimatorContent, ControllerAssetFileIsReadThroughTheAnimatorsField) {
    RegisterAnimatorTypes();
    testing_support::TempContent root({}, "animator");
    root.Write("anim/Tile.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Unlock", "type": "Bool"}],
      "clips": [{"name": "Hidden"}, {"name": "Rise", "length": 0.5}],
      "layers": [{"states": [{"name": "Hidden", "clip": "Hidden",
                              "transitions": [{"to": "Rise", "conditions": [{"parameter": "Unlock", "mode": "If"}]}]},
                             {"name": "Rise", "clip": "Rise"}]}]}})");
    root.Write("anim/Broken.json", R"({"type": "AnimatorController", "fields": {"layers": []}})");
    {
        TestWorld tw(root);
        BuildOptions options;
        options.file = "scene.json";
        auto roots = BuildObjects(Json::parse(R"([{"name": "Tile", "components": [
            {"type": "Animator", "fields": {"_controller": {"asset": "anim/Tile.json"}, "_speed": 2}}]}])"),
                                  options);
        Animator* animator = roots[0]->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_FLOAT_EQ(animator->speed(), 2);
        // Parameters can be set as soon as the build returns, and one step is enough to leave
        // Hidden, since its transition has no exit time.
        animator->SetBool("Unlock", true);
        tw.Step(1, kDt);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rise"));
        // IsName accepts the bare state name as well as the name with its layer in front.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Rise"));

        // The controller is read during the build, so its error comes out of BuildObjects, and it
        // names the asset file rather than scene.json.
        try {
            BuildObjects(Json::parse(R"([{"components": [{"type": "Animator", "fields": {
                "_controller": {"asset": "anim/Broken.json"}}}]}])"), options);
            ADD_FAILURE() << "a broken controller loaded";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), "anim/Broken.json: at /fields: a controller needs at least one layer");
        }
    }
}

}  // namespace
