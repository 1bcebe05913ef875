/*
 * Drives tweens through whole frames and compares the animated value, the handle's state and the
 * callback log. A test typically builds tweens with chained calls, advances them with Step, then
 * reads the transform or the variable the setter writes. Frames count from 0 and last 0.25 s, so a
 * one-second tween started in frame 0 finishes in frame 3. The getters and setters mostly hold
 * references to local variables, which have to outlive the steps that run the tween.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using TweenTest = TweenFixture;

struct Holder : Behaviour {
    float value = 0;
};

TEST_F(TweenTest, MovesByTheFrameAndEndsExactlyWithCallbacksInOrder) {
    Tween t = Tween::Move(transform, {10, 0, 0}, 1.0f)
                  .OnStart(Note("start"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    int updates = 0;
    t.OnUpdate([&] { ++updates; });
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    Step(3);
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
    // The completing frame is an update too: 0.25, 0.5, 0.75 and 1.0 s make four calls, the last
    // in the same frame as complete and kill.
    EXPECT_EQ(updates, 4);
    EXPECT_THAT(log, ElementsAre("start@0", "complete@3", "kill@3"));
    EXPECT_FALSE(t.IsActive()) << "auto-killed at completion";
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreTakenAfterIt) {
    float value = 0;
    // Two steps reach 0.5 s, short of the delay. The third reaches 0.75 s, so 0.125 s already
    // belongs to the move: 2 + (10 - 2) * 0.125 = 3. The fourth gives 2 + 8 * 0.375 = 5.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetDelay(0.625f).OnStart(Note("start"));
    Step(2);
    EXPECT_TRUE(log.empty());
    value = 2;  // moved meanwhile: the tween starts from here
    Step();
    EXPECT_THAT(log, ElementsAre("start@2"));
    EXPECT_FLOAT_EQ(value, 3) << "the time past the delay counts";
    Step();
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each quarter second
    };
    // At 1.0 s Restart already shows the next loop's 0, while its last loop ends on 1. Yoyo ends
    // at 0 after two loops and at 1 after three. Incremental adds a loop's distance each time, 1 +
    // 1 + 1 = 3. Where the last value is repeated, the extra step checks that the finished tween
    // writes nothing more.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Incremental, 3, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        float value = 0;
        int steps = 0;
        Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Step();
            seen.push_back(value);
        }
        EXPECT_THAT(seen, testing::Pointwise(testing::FloatEq(), c.values)) << "loop type " << static_cast<int>(c.type);
        // The final loop counts as a step as well, so two loops give two calls.
        EXPECT_EQ(steps, c.loops);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunOnAndIgnoreComplete) {
    float value = 0;
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Step(41);  // 10.25 s: loop 20 (forward), a quarter second in
    EXPECT_FLOAT_EQ(value, 0.5f);
    // An endless tween has no final value to jump to, so Complete leaves it playing and Kill is
    // what ends it.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    // Unscaled time feeds the delay as well as the move: three steps give 0.75 - 0.25 = 0.5 s of
    // movement, while the scaled tween gets no time at all.
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true).SetDelay(0.25f);
    Step(3);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // At scale 2 one step is worth 0.5 s to the scaled tween and still 0.25 s to the unscaled one.
    Time::SetTimeScale(2);
    Step();
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, KillWithCompleteSetsTheEndValueAndRunsOnComplete) {
    Tween a = Tween::Scale(transform, 3.0f, 1.0f).OnComplete(Note("a-complete")).OnKill(Note("a-kill"));
    Step();
    // Kill runs the callbacks at once, outside a step, with OnComplete before OnKill. One frame
    // has passed by then, hence the 1 in both entries.
    a.Kill(true);
    EXPECT_FLOAT_EQ(transform.localScale().y, 3.0f);
    EXPECT_THAT(log, ElementsAre("a-complete@1", "a-kill@1"));

    log.clear();
    Tween b = Tween::Scale(transform, 1.0f, 1.0f).OnComplete(Note("b-complete")).OnKill(Note("b-kill")).SetDelay(5);
    b.Kill();
    EXPECT_FLOAT_EQ(transform.localScale().y, 3.0f) << "a plain kill leaves the value where it is";
    EXPECT_THAT(log, ElementsAre("b-kill@1"));

    // Completing a tween still in its delay starts it first, from the current value.
    transform.SetLocalScale(glm::vec3(2));
    // ScaleY drives one axis, so x and z keep the 2 that was just set.
    Tween c = Tween::ScaleY(transform, 4.0f, 1.0f).SetDelay(3).OnStart(Note("c-start"));
    c.Complete();
    EXPECT_EQ(transform.localScale(), glm::vec3(2, 4, 2));
    EXPECT_THAT(log, ElementsAre("b-kill@1", "c-start@1"));
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutCallbacks) {
    Tween move = Tween::Move(transform, {4, 0, 0}, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    auto& holder = object.AddComponent<Holder>();
    // The lambdas hold a bare reference to the component, so SetTarget is what ties the tween to
    // its lifetime. Tween::Move needs no such call for the transform.
    Tween value = Tween::To([&holder] { return holder.value; }, [&holder](float v) { holder.value = v; }, 1.0f, 1.0f)
                      .SetTarget(&holder)
                      .OnUpdate(Note("update"));
    Step();
    // The object lives until the end of the next frame, so the value tween still updates in frame
    // 1. After that both tweens end, and neither OnComplete nor OnKill is logged.
    Destroy(object);
    Step();  // freed at the end of this frame
    EXPECT_EQ(log.size(), 2u);
    Step(4);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_THAT(log, ElementsAre("update@0", "update@1"));
    // A null target is accepted and changes nothing here.
    Tween::Kill(nullptr);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, StaleHandlesDoNotReachTheTweenThatReusesTheSlot) {
    float a = 0, b = 0;
    Tween first = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f);
    Step();
    ASSERT_FALSE(first.IsActive());
    Tween second = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    EXPECT_EQ(second.id().index, first.id().index) << "the slot is reused";
    // These calls go through a handle whose index now belongs to the second tween. If the index
    // alone decided, the second would be killed or paused and b would stay at 0 instead of
    // reaching 0.25.
    first.Kill();
    first.Pause();
    first.SetLoops(5);
    Step();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, AKilledTweensSlotTakenByANewOneIsSteppedOnceAFrame) {
    // Sized up front because the lambdas keep references to the elements; growing the vector later
    // would leave them dangling.
    std::vector<float> values(16, 0.0f);
    std::vector<Tween> tweens;
    const auto make = [&values](int i) {
        float& v = values[static_cast<size_t>(i)];
        // 100 units in 100 s is one unit a second, so a single step adds exactly 0.25 and a double
        // step would show as 0.5.
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 100.0f, 100.0f);
    };
    for (int i = 0; i < 16; ++i) tweens.push_back(make(i));
    Step();
    for (int i = 0; i < 8; ++i) {
        const TweenId old = tweens[static_cast<size_t>(i)].id();
        tweens[static_cast<size_t>(i)].Kill();
        // The new tween takes its start value from the getter, so the old progress has to be
        // cleared first.
        values[static_cast<size_t>(i)] = 0;
        tweens[static_cast<size_t>(i)] = make(i);
        ASSERT_EQ(tweens[static_cast<size_t>(i)].id().index, old.index);
        Step();
        EXPECT_FLOAT_EQ(values[static_cast<size_t>(i)], 0.25f) << i;
        EXPECT_EQ(manager().ActiveCount(), 16u);
    }
    // The untouched half got one step before the loop and eight inside it, which is nine.
    for (size_t i = 8; i < 16; ++i) EXPECT_FLOAT_EQ(values[i], 0.25f * 9);
}

TEST_F(TweenTest, PausedTweenWaitsAndRestartReplaysFromTheStartWithItsDelay) {
    // Without auto-kill off, the tween would be gone on completion and the later Restart calls
    // would have nothing to replay.
    Tween t = Tween::MoveX(transform, 8.0f, 1.0f).SetAutoKill(false).SetDelay(0.5f).Pause();
    Step(4);
    EXPECT_FLOAT_EQ(transform.position().x, 0);
    t.Play();
    Step(6);  // delay, then the whole move
    EXPECT_FLOAT_EQ(transform.position().x, 8);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "kept after completion";

    t.Restart();
    EXPECT_FLOAT_EQ(transform.position().x, 0) << "back at the start at once";
    // The delay takes 0.5 s of these 0.75 s, leaving a quarter of the move: 8 * 0.25 = 2.
    // Restart(false) gets to the same place in a single step.
    Step(3);
    EXPECT_FLOAT_EQ(transform.position().x, 2);
    t.Restart(false);
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 2) << "without its delay";
}

TEST_F(TweenTest, CallbacksMayControlTheirOwnTween) {
    float value = 0;
    int completions = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // uses it later to restart the tween.
    Tween t;
    t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).OnComplete([&] {
        if (++completions < 3) t.Restart();
    });
    // A run takes two frames, so three runs fit well within ten steps. The third completion
    // doesn't restart, and auto-kill then ends the tween.
    Step(10);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());

    int updates = 0;
    Tween k;
    k = Tween::To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 1.0f).OnUpdate([&] {
        ++updates;
        k.Kill();
    });
    // The kill takes effect from inside the first update, so the two steps after it call nothing.
    Step(3);
    EXPECT_EQ(updates, 1);

    testing_support::LogCapture capture;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    Step(2);
    EXPECT_FLOAT_EQ(value, 1.0f) << "a throwing callback is logged and the tween goes on";
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(TweenTest, ThrowingSetterKillsOnlyItsTween) {
    testing_support::LogCapture capture;
    float value = 0;
    Tween broken = Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    // Created after the broken tween, so it also shows that an exception in one setter doesn't cut
    // short the stepping of the others.
    Tween fine = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Step(2);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(capture.Contains("bad setter"));
    // The manager still frees and reuses slots afterwards.
    fine.Kill();
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, AddedCallbacksRunAfterTheOnesThereAndReplacingDropsThem) {
    Tween::MoveY(transform, 1.0f, 0.25f).OnComplete(Note("first")).AddOnComplete(Note("second"));
    // A second OnComplete replaces the first, while AddOnComplete above appends. Both tweens
    // finish in frame 0, and their callbacks follow creation order.
    Tween::MoveY(transform, 1.0f, 0.25f).OnComplete(Note("dropped")).OnComplete(Note("only"));
    Step();
    EXPECT_THAT(log, ElementsAre("first@0", "second@0", "only@0"));
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAlone) {
    Transform& other = GameObject::Create("other").transform();
    Tween mine = Tween::Move(transform, {1, 1, 1}, 1.0f);
    Tween::Scale(transform, 2.0f, 1.0f);
    Tween theirs = Tween::Move(other, {1, 1, 1}, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(&transform));
    // Move and Scale register the transform as their target without SetTarget. Passing true
    // completes them, so the scale is 2 although no frame was stepped.
    Tween::Kill(&transform, true);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_EQ(transform.localScale(), glm::vec3(2));
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_FALSE(Tween::IsTweening(&transform));
    EXPECT_TRUE(Tween::IsTweening(&other));
}

TEST_F(TweenTest, EasesDefaultsAndCurves) {
    float a = 0, b = 0, c = 0, d = 0;
    // The fixture's constructor sets Linear again for each test, so this default doesn't leak into
    // the next one. At a quarter of the way OutQuad gives 1 - 0.75^2 = 0.4375.
    Tween::SetDefaultEase(Ease::OutQuad);
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::InCubic).SetEase(Ease::Unset);
    // The curve's time runs to its last key (2): a quarter in is 0.5, where it is 3s^2 - 2s^3 at s = 0.25.
    Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
    // The 1.0 is the overshoot. With u = t - 1 the ease is 1 + 2u^3 + u^2: at t = 0.25 that is 1 -
    // 0.84375 + 0.5625 = 0.71875, and at t = 0.5 it already crosses 1.
    Tween::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(a, 0.4375f);
    EXPECT_FLOAT_EQ(b, 0.4375f) << "Unset is the default ease";
    EXPECT_FLOAT_EQ(c, 0.15625f);
    EXPECT_FLOAT_EQ(d, 0.71875f);
    Step();
    EXPECT_FLOAT_EQ(d, 1.0f);
    EXPECT_EQ(Tween::defaultEase(), Ease::OutQuad);
}

TEST_F(TweenTest, GenericValuesOfEveryKind) {
    int count = 0;
    glm::vec2 v2(0);
    Color color(1, 0, 0, 1);
    Tween::To([&] { return count; }, [&](int v) { count = v; }, 5, 1.0f);  // 2.5 rounds to even
    Tween::To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(4, -4), 1.0f);
    // The setter receives a whole colour, so its other channels have to come from a fresh read of
    // the getter. A colour remembered from the start would undo the green set below.
    Tween::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f);
    Step(2);
    color.g = 1;  // someone else changes the colour: only the alpha is the tween's
    Step();
    // Three quarters of 5 is 3.75, which rounds to 4.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(v2, glm::vec2(3, -3));
    EXPECT_EQ(color, Color(1, 1, 0, 0.25f));
    Step();
    EXPECT_EQ(count, 5);
}

TEST_F(TweenTest, CapacityReservesRoomAndMoreStillWorkWithAWarning) {
    Tween::SetCapacity(512, 128);
    EXPECT_GE(manager().capacity(), 640u);
    testing_support::LogCapture capture;
    std::vector<float> values(1000, 0.0f);
    for (float& v : values) Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    EXPECT_EQ(manager().ActiveCount(), 1000u);
    // The first 640 tweens fit. One doubling to 1280 then holds all 1000, so a single warning is
    // expected and not one for each extra tween.
    ASSERT_EQ(capture.warnings().size(), 1u);
    EXPECT_TRUE(capture.Contains("room grown to 1280"));
    Step(2);
    for (float v : values) ASSERT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    transform.SetPosition({1, 2, 3});
    // The end becomes {1, 2, 3} + {1, 1, 1}; taken as an absolute position it would be {1, 1, 1}.
    Tween::Move(transform, {1, 1, 1}, 0.5f).SetRelative();
    Step(2);
    EXPECT_EQ(transform.position(), glm::vec3(2, 3, 4));
}

}  // namespace
