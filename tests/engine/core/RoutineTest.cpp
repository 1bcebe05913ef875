/*
 * Drives coroutine routines and the clock frame by frame through TestWorld::Step and checks in
 * which frame things happen. Behaviours log a line whenever one of their routines gets on, often
 * with the frame number, and the tests compare the whole log. The number seen inside a frame
 * counts from 0, so the n-th step is frame n - 1. The last tests leave routines aside and check
 * clamping, scaling and the number of fixed updates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/loop/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;

    // The body runs up to its first wait inside StartRoutine, so Counting(2) logs step0 at once,
    // step1 in the next frame and "done" in the one after.
    Routine Counting(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("step" + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back("done");
    }
    Routine Scaled(double seconds) {
        co_await WaitSeconds(seconds);
        log.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Routine Realtime(double seconds) {
        co_await WaitSecondsRealtime(seconds);
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Counting(2);
        log.push_back("parent-end");
    }
    // The flag is held by reference across frames, so the caller's variable must outlive the
    // routine.
    Routine Until(bool& flag) {
        auto ready = [&flag] { return flag; };
        co_await WaitUntil(ready);
        log.push_back("until");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

// Waits made once and shared by every routine of the component, as a pay
// spot shares its pause between payments.
class Payer : public Behaviour {
public:
    int updates = 0;
    bool open = false, busy = true;
    std::vector<std::string> log;
    const WaitAwaiter pause = WaitSeconds(0.5);
    // The predicate captures this and reads the member afresh at each check, so one object can
    // serve later waits after open has changed back to false.
    const WaitAwaiter untilOpen = WaitUntil([this] { return open; });
    const WaitAwaiter whileBusy = WaitWhile([this] { return busy; });

    void Update() override { ++updates; }
    // The name is taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary string would dangle after the first wait.
    Routine Pay(std::string who, int times) {
        for (int i = 0; i < times; ++i) {
            co_await pause;
            // Every Update of the frame has run before a routine resumes.
            log.push_back(who + "@" + std::to_string(Time::frameCount()) + "/" + std::to_string(updates));
        }
        // With times at 0 the loop is skipped and the routine waits here straight away, which the
        // last part of the shared-wait test uses.
        co_await untilOpen;
        log.push_back(who + " open@" + std::to_string(Time::frameCount()));
        co_await whileBusy;
        log.push_back(who + " free@" + std::to_string(Time::frameCount()));
    }
};

struct RoutineTest : testing::Test {
    TestWorld tw;
    // Declared after the world because members are initialised in order, and the object has to be
    // created in a world that already exists.
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    runner.StartRoutine(runner.Counting(2));
    EXPECT_THAT(runner.log, testing::ElementsAre("step0"));
    tw.Step();
    EXPECT_THAT(runner.log, testing::ElementsAre("step0", "step1"));
    tw.Step();
    EXPECT_THAT(runner.log, testing::ElementsAre("step0", "step1", "done"));
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroWhileRealtimeWaitGoesOn) {
    Time::SetTimeScale(0);
    runner.StartRoutine(runner.Scaled(0.5));
    runner.StartRoutine(runner.Realtime(0.5));
    const float dt = 1.0f / 32;  // exact in binary, so the frame of each wake is exact
    tw.Step(60, dt);
    // Half a second is 16 frames of 1/32, and the 16th frame is number 15. Unscaled time goes on
    // at scale 0, so this wait ends while the scaled one has not moved.
    EXPECT_THAT(runner.log, testing::ElementsAre("real@15"));
    Time::SetTimeScale(1);
    // The first 60 frames were 0 to 59 and added no scaled time. Sixteen more, 60 to 75, make up
    // the half second, hence "scaled@75".
    tw.Step(17, dt);
    EXPECT_THAT(runner.log, testing::ElementsAre("real@15", "scaled@75"));
}

TEST_F(RoutineTest, AwaitingAChildResumesAfterIt) {
    runner.StartRoutine(runner.Parent());
    tw.Step(3);
    EXPECT_THAT(runner.log, testing::ElementsAre("parent-begin", "step0", "step1", "done", "parent-end"));
}

TEST_F(RoutineTest, WaitUntilChecksFromNextFrame) {
    // True from the start, yet nothing is logged until a frame has passed: the condition is not
    // tested at the moment of the await.
    bool flag = true;
    runner.StartRoutine(runner.Until(flag));
    EXPECT_TRUE(runner.log.empty());
    tw.Step();
    EXPECT_THAT(runner.log, testing::ElementsAre("until"));
}

TEST_F(RoutineTest, OneWaitObjectServesEveryRoutineAndEveryAwait) {
    Payer& payer = GameObject::Create("payer").AddComponent<Payer>();
    // Quarter-second frames, numbered from 0; the count after the slash is the Updates so far.
    tw.Step(1, 0.25f);
    payer.StartRoutine(payer.Pay("a", 2));
    tw.Step(1, 0.25f);  // a is halfway through its first pause
    payer.StartRoutine(payer.Pay("b", 1));
    // These are frames 2 to 6. a began after frame 0 and wakes in frame 2, then pauses again until
    // frame 4. b began after frame 1 and wakes in frame 3. A start time kept in the shared wait
    // would let one routine shift the other.
    tw.Step(5, 0.25f);
    // Each await counts from its own start.
    EXPECT_THAT(payer.log, testing::ElementsAre("a@2/3", "b@3/4", "a@4/5"));
    payer.open = true;
    tw.Step(1, 0.25f);
    payer.busy = false;
    tw.Step(2, 0.25f);
    EXPECT_THAT(payer.log, testing::ElementsAre("a@2/3", "b@3/4", "a@4/5", "a open@7", "b open@7", "a free@8",
                                                "b free@8"));
    payer.open = false;
    payer.busy = true;
    // The shared predicates are still there for the next round.
    payer.StartRoutine(payer.Pay("c", 0));
    // Frames 10 to 12 pass with open false, so the log stays at seven lines. Opening then lets c
    // through in frame 13.
    tw.Step(3, 0.25f);
    EXPECT_EQ(payer.log.size(), 7u);
    payer.open = true;
    tw.Step(1, 0.25f);
    EXPECT_EQ(payer.log.back(), "c open@13");
}

TEST_F(RoutineTest, DeactivatingOrDestroyingOwnerStopsRoutines) {
    RoutineHandle h = runner.StartRoutine(runner.Counting(10));
    EXPECT_TRUE(h.IsRunning());
    runner.gameObject().SetActive(false);
    // Checked without a step in between: deactivating ends the routine immediately, whereas the
    // destroyed owner below is checked after a frame.
    EXPECT_FALSE(h.IsRunning());
    runner.gameObject().SetActive(true);
    h = runner.StartRoutine(runner.Counting(10));
    Destroy(runner.gameObject());
    tw.Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(tw.world().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingComponentLeavesRoutinesRunning) {
    RoutineHandle h = runner.StartRoutine(runner.Counting(3));
    runner.SetEnabled(false);
    tw.Step();
    EXPECT_TRUE(h.IsRunning());
    // step0 came from the start and step1 from the frame after disabling, so the routine really
    // went on and was not merely still listed.
    EXPECT_EQ(runner.log.size(), 2u);
}

TEST_F(RoutineTest, StopRoutineAndRefusedStartOnInactiveObject) {
    LogCapture log;
    RoutineHandle h = runner.StartRoutine(runner.Counting(5));
    runner.StopRoutine(h);
    tw.Step(3);
    EXPECT_THAT(runner.log, testing::ElementsAre("step0"));
    runner.gameObject().SetActive(false);
    // A refused start gives a handle that tests false and logs one error; it does not throw.
    EXPECT_FALSE(runner.StartRoutine(runner.Counting(1)));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    // Throws waits one frame first, so the exception arises while the frame resumes routines and
    // not inside StartRoutine. The good routine, started after it, must still get its turn.
    RoutineHandle bad = runner.StartRoutine(runner.Throws());
    RoutineHandle good = runner.StartRoutine(runner.Counting(3));
    tw.Step();
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], testing::HasSubstr("routine failed"));
}

TEST(TimeTest, DeltaIsClampedScaledAndFixedStepsFollowScaledTime) {
    TestWorld tw;
    tw.Step(1, 1.0f);  // a long hitch: scaled delta clamps to 1/3 s
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    Time::SetTimeScale(0.5f);
    tw.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // Scaled time adds the clamped 1/3 and 0.1 * 0.5 = 0.05. Real time adds the full 1.0 and 0.1,
    // which makes 1.1.
    EXPECT_NEAR(Time::timeAsDouble(), 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2u);
}

class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST(TimeTest, FixedUpdateRunsPerFixedStepOfScaledTime) {
    TestWorld tw;
    auto& c = GameObject::Create("f").AddComponent<FixedCounter>();
    tw.Step(10, 0.05f);  // 0.5 s: 25 steps of 0.02
    EXPECT_EQ(c.fixed, 25);
    Time::SetTimeScale(0);
    tw.Step(10, 0.05f);
    EXPECT_EQ(c.fixed, 25);
}

TEST(TimeTest, FixedStepsStopAtTheMaximumAndKeepTheRemainderUnlessMoreWereOwed) {
    constexpr int kMax = Engine::kMaxFixedStepsPerFrame;
    constexpr float kStep = 1.0f / 1024.0f;  // exact in binary, so the counts are too
    // stepsOwed is the length of the first frame in fixed steps, and the other two are the updates
    // expected in that frame and in the next. With kMax - 0.5, kMax - 1 steps run and half a step
    // remains; the half step added next completes one more.
    struct Case {
        float stepsOwed;
        int now;
        int nextFrame;  // after half a step more
    } cases[] = {
        {kMax - 0.5f, kMax - 1, 1},
        {kMax + 0.5f, kMax, 1},  // exactly the maximum ran: the half step is kept
        {kMax + 6.5f, kMax, 0},  // more were owed: the backlog goes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stepsOwed);
        TestWorld tw;
        Time::SetFixedDeltaTime(kStep);
        // Raised above the 1/3 s seen in the clamping test, so that the cap on steps is what
        // limits the long frame and not the clamp on delta time.
        Time::SetMaximumDeltaTime(1.0f);
        auto& c = GameObject::Create("f").AddComponent<FixedCounter>();
        tw.Step(1, k.stepsOwed * kStep);
        EXPECT_EQ(c.fixed, k.now);
        tw.Step(1, 0.5f * kStep);
        // After kMax + 6.5 the whole rest is dropped, its half step included, so the next half
        // step alone completes nothing and the count stays at kMax.
        EXPECT_EQ(c.fixed, k.now + k.nextFrame);
    }
}

}  // namespace
