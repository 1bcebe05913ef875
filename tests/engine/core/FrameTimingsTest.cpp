/*
 * Steps an engine with its timings off, on and off again, and checks that measurements build up
 * only in the middle stretch. A module and a behaviour count their own calls, to show that
 * measuring does not alter what a frame does.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Spinner : public EngineModule {
public:
    explicit Spinner(Engine&) {}
    int steps = 0;
    void AfterUpdate(float, float) override { ++steps; }
};

class Ticker : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(FrameTimings, CountOnlyWhileEnabledAndSplitByModule) {
    testing_support::TestWorld tw;
    Spinner& spinner = tw.engine().Module<Spinner>();
    Ticker& ticker = GameObject::Create("ticker").AddComponent<Ticker>();
    FrameTimings& timings = tw.engine().timings();

    tw.Step(3);
    EXPECT_EQ(timings.frames, 0);
    EXPECT_TRUE(timings.modules.empty());
    // A module without measurements reports zero seconds.
    EXPECT_EQ(tw.engine().ModuleSeconds<Spinner>(), 0.0);

    timings.enabled = true;
    tw.Step(4);
    timings.enabled = false;
    tw.Step(2);
    EXPECT_EQ(timings.frames, 4);
    // 3 + 4 + 2 steps make 9 calls, of which 4 were timed.
    EXPECT_EQ(spinner.steps, 9) << "timing changes nothing the frame does";
    EXPECT_EQ(ticker.updates, 9);
    EXPECT_TRUE(timings.modules.contains(&spinner));
    // Zero is allowed because incrementing a counter may take less time than the clock can show;
    // the entry checked above proves the module was measured.
    EXPECT_GE(tw.engine().ModuleSeconds<Spinner>(), 0.0);
    EXPECT_GT(timings.update, 0.0);

    timings.Reset();
    EXPECT_EQ(timings.frames, 0);
    EXPECT_TRUE(timings.modules.empty());
    EXPECT_EQ(timings.update, 0.0);
}

}  // namespace
