/*
 * Parses small text scripts that play input back and runs them against a TestWorld. The parse
 * tests check step values and error messages. The run tests call BeforeStep ahead of each engine
 * step, so that input fed by the script is seen in the same frame, and then look at the input
 * state, the log and whether the script has finished. Frames last 0.1 s, which turns the seconds
 * in a script into frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Serde.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(InputScriptParse, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"jump 1", "route.txt:1: unknown step 'jump'"},
        {"# fine\nwait", "route.txt:2: the seconds is missing"},
        {"wait soon", "the seconds 'soon' is not a number"},
        {"wait -1", "the seconds are negative"},
        {"stick 1 1 2", "the stick reaches beyond 1"},
        {"key nokey 1", "'nokey' names no key"},
        {"walk_to \"Money Pile 1", "a quote is not closed"},
        {"walk_to Pile 0 4", "the radius is not positive"},
        {"wait 1 2", "'2' is one word too many"},
        {"tap 10", "the pixel's y is missing"},
        {"tap -1 5", "the pixel is off the screen"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "route.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(InputScriptParse, ReadsEveryStepWithQuotedNamesAndDefaults) {
    const InputScript script = InputScript::Parse(
        "wait 0.5  # settle\n\nstick 0 1 1.5\nkey space 0.2\nwalk_to \"Money Pile\" 0.8 10\nwalk_to Tree\nlog Paying now\n",
        "route.txt");
    // An assertion and not an expectation, because the lines below index into the steps. Seven
    // lines give six steps: the blank second line makes none, and the comment after `wait` is
    // dropped.
    ASSERT_EQ(script.steps().size(), 6u);
    EXPECT_EQ(script.steps()[1].stick, glm::vec2(0, 1));
    EXPECT_EQ(script.steps()[2].key, KeyCode::Space);
    EXPECT_EQ(script.steps()[3].target, "Money Pile");
    EXPECT_FLOAT_EQ(script.steps()[3].radius, 0.8f);
    // `walk_to Tree` names no radius and gets the default of 0.5.
    EXPECT_FLOAT_EQ(script.steps()[4].radius, 0.5f);
    // `log` takes the rest of its line as one text, so it needs no quotes.
    EXPECT_EQ(script.steps()[5].target, "Paying now");
    EXPECT_EQ(script.steps()[5].line, 7);
}

struct InputScriptRun : testing::Test {
    TestWorld tw;
    // Initialised from `tw`, so it has to be declared after it.
    InputSystem& input = tw.engine().Module<InputSystem>();

    void Frame(InputScript& script) {
        // The script and the engine must get the same time step, or the script's seconds would
        // drift from the frames.
        script.BeforeStep(tw.engine(), 0.1f);
        tw.Step(1, 0.1f);
    }
};

TEST_F(InputScriptRun, HoldsTheStickAndKeysForTheirSecondsThenLetsGo) {
    InputScript script = InputScript::Parse("stick 0 1 0.3\nkey space 0.2\nwait 0.1", "s.txt");
    for (int frame = 0; frame < 3; ++frame) {  // three frames of 0.1 s with the stick held
        Frame(script);
        // Nobody connects a gamepad in this test; the script's own stick input has to make one
        // current.
        ASSERT_NE(input.currentGamepad(), nullptr);
        EXPECT_EQ(input.currentGamepad()->leftStick, glm::vec2(0, 1)) << frame;
    }
    Frame(script);  // its 0.3 s are up: let go before the key goes down
    EXPECT_EQ(input.gamepad(0).leftStick, glm::vec2(0, 0));
    // The key's 0.2 s cover two frames: Space is still down after the second and up after the
    // third.
    Frame(script);
    Frame(script);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frame(script);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame(script);
    Frame(script);
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptRun, WalksTowardANamedObjectUntilWithinItsRadius) {
    GameObject& walker = GameObject::Create("Walker");
    // The script names only the goal; the object to be steered carries the Player tag.
    walker.SetTag("Player");
    GameObject& pile = GameObject::Create("Money Pile");
    pile.transform().SetPosition({3, 0, 4});
    InputScript script = InputScript::Parse("walk_to \"Money Pile\" 1 5", "s.txt");
    Frame(script);
    const glm::vec2 stick = input.gamepad(0).leftStick;
    // The offset (3, 4) has length 5, so the stick is (3 / 5, 4 / 5). World x maps to stick x and
    // world z to stick y.
    EXPECT_NEAR(stick.x, 0.6f, 1e-4f);  // toward (3, 4) at full strength
    EXPECT_NEAR(stick.y, 0.8f, 1e-4f);
    // The remaining offset is (0.6, 0.7), a distance of about 0.92, which is inside the radius of
    // 1.
    walker.transform().SetPosition({2.4f, 0, 3.3f});  // within 1 m on the ground
    testing_support::LogCapture log;
    Frame(script);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(log.Contains("script: reached Money Pile"));
    // Arriving also lets go of the stick in the same frame, so the walker does not keep moving.
    EXPECT_EQ(input.gamepad(0).leftStick, glm::vec2(0, 0));
}

TEST_F(InputScriptRun, TapsPressAndReleaseTheMouseAtAPixelCountedFromTheTop) {
    InputScript script = InputScript::Parse("tap 30 40\nwait 0.1", "s.txt");
    // Press and release fall into separate frames, so each edge can be seen by code that polls
    // once per frame.
    Frame(script);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The script counts y from the top while mousePosition counts it from the bottom, hence height
    // - 40.
    EXPECT_EQ(input.mousePosition(), glm::vec2(30, static_cast<float>(Screen::height()) - 40));
    Frame(script);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputScriptRun, WaitsForAnObjectToAppearOrGivesUp) {
    InputScript script = InputScript::Parse("wait_for Market 0.35\nwait_for Workshop 0.2", "s.txt");
    testing_support::LogCapture log;
    Frame(script);
    // Created after the first frame has looked in vain, so the second frame finds it with 0.1 s
    // elapsed, well before the limit of 0.35.
    GameObject::Create("Market");
    Frame(script);
    EXPECT_TRUE(log.Contains("script: Market is there after 0.1 s"));
    for (int frame = 0; frame < 3; ++frame) Frame(script);
    EXPECT_TRUE(log.Contains("script: gave up waiting for Workshop after 0.2 s"));
    // Running out of time is logged and ends only that step, so the script still reaches its end.
    EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptRun, AMissingObjectIsReportedAndSkipped) {
    GameObject::Create("Walker").SetTag("Player");
    InputScript script = InputScript::Parse("walk_to Nowhere\nwait 0.1", "route.txt");
    testing_support::LogCapture log;
    Frame(script);
    // The file name and line come from Parse, so a fault found while running can be traced to its
    // script line.
    EXPECT_TRUE(log.Contains("route.txt:1: walk_to: no object named 'Nowhere'"));
    // The missing object costs only its own step; the `wait` after it is still to run.
    EXPECT_FALSE(script.finished());
}

}  // namespace
