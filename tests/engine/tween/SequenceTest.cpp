/*
 * Builds tween sequences, advances them in steps of 0.25 s and compares the animated values and
 * the recorded callbacks with timelines worked out by hand. The tests share the fixture's
 * transform, its log and its tween manager. A log entry reads name@frame, and frames count from 0,
 * so the first step logs @0 and the fourth @3. Many expectations depend on a step landing exactly
 * on a boundary, so changing a duration or the step size means working out the values and frame
 * numbers again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, MoveWithAJoinedScaleAndACallbackAtTheEnd) {
    // Join starts the scale together with the move instead of after it, so the total stays 1 s,
    // and one step gives x = 2.5 and a scale halfway from 1 to 2.
    Sequence s = Tween::Sequence()
                     .Append(Tween::Move(transform, {10, 0, 0}, 1.0f))
                     .Join(Tween::Scale(transform, 2.0f, 0.5f))
                     .AppendCallback(Note("callback"))
                     .OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 2.5f);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.5f);
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 5.0f);
    EXPECT_FLOAT_EQ(transform.localScale().x, 2.0f);
    Step();
    // At 0.75 s the scale has long ended, but the callback sits at the end of the timeline, after
    // the longer move.
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_FLOAT_EQ(transform.position().x, 10.0f);
    EXPECT_THAT(log, ElementsAre("callback@3", "complete@3"));
    EXPECT_FALSE(s.IsActive());
    // The nested tweens are released along with the sequence; none is left counting as active.
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(SequenceTest, IntervalsInsertsAndPrependsPlaceTweensOnTheTimeline) {
    // The prepended interval is added last yet shifts what is already placed. Before it, x runs
    // 0-1, the scale 0.25-0.75 and y 1.5-2; afterwards they all start 0.5 s later.
    Sequence s = Tween::Sequence()
                     .Append(Tween::MoveX(transform, 4, 1.0f))
                     .AppendInterval(0.5f)
                     .Append(Tween::MoveY(transform, 2, 0.5f))
                     .Insert(0.25f, Tween::ScaleX(transform, 3, 0.5f))
                     .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // Seconds: x runs 0.5-1.5, the x scale 0.75-1.25, y 2.0-2.5.
    const struct {
        // Row i holds the state after i + 1 steps, so the ten rows cover the whole 2.5 s. The
        // fourth, at 1 s, has both x and the scale halfway, at 2.
        glm::vec3 position;
        float scaleX;
    } expected[] = {{{0, 0, 0}, 1}, {{0, 0, 0}, 1}, {{1, 0, 0}, 1}, {{2, 0, 0}, 2}, {{3, 0, 0}, 3},
                    {{4, 0, 0}, 3}, {{4, 0, 0}, 3}, {{4, 0, 0}, 3}, {{4, 1, 0}, 3}, {{4, 2, 0}, 3}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Step();
        EXPECT_EQ(transform.position(), expected[i].position) << "after " << (i + 1) * 0.25 << " s";
        EXPECT_FLOAT_EQ(transform.localScale().x, expected[i].scaleX) << "after " << (i + 1) * 0.25 << " s";
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensTakeTheirStartWhenTheTimelineReachesThem) {
    float value = 0;
    Tween::Sequence()
        .Append(Tween::MoveX(transform, 5, 0.5f))
        .Append(Tween::MoveX(transform, 1, 0.5f))
        .AppendCallback([&] { value = 10; })
        .Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 20.0f, 0.5f));
    // At 0.75 s the second move is halfway from 5 to 1, which is 3. A start value read while
    // building would have been 0 and would give 0.5.
    Step(3);
    EXPECT_FLOAT_EQ(transform.position().x, 3.0f) << "the second move starts from 5";
    // At 1.25 s the last tween is halfway from 10 to 20. Had it read its start before the callback
    // ran, it would show 10.
    Step(2);
    EXPECT_FLOAT_EQ(value, 15.0f) << "the value the callback set is the start";
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
    float value = 0;
    Tween::Sequence()
        .Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f))
        .SetEase(Ease::InQuad);
    // Halfway through, the sequence's ease turns 0.5 into 0.25, and the nested tween is placed at
    // that eased time.
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunEdgeCallbacksEveryLoop) {
    int steps = 0;
    Tween::Sequence()
        .PrependCallback(Note("begin"))
        .Append(Tween::MoveX(transform, 4, 0.5f))
        .AppendCallback(Note("end"))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    std::vector<float> xs;
    // One loop takes two steps, so the second step ends the first loop and begins the next: "end"
    // and "begin" both log at frame 1 and x is back at 0. The fourth step has no loop after it, so
    // x stays at 4.
    for (int i = 0; i < 4; ++i) {
        Step();
        xs.push_back(transform.position().x);
    }
    // At the loop boundary the second loop has begun, as a looping tween shows its start there.
    EXPECT_THAT(xs, ElementsAre(2, 0, 2, 4));
    EXPECT_THAT(log, ElementsAre("begin@0", "end@1", "begin@1", "end@3"));
    // The step callback counts the final loop too, not just the boundary between the two.
    EXPECT_EQ(steps, 2);
}

// A sequence keeps a short timeline in its slot and moves it out once it grows;
// entries added out of order, across that move, still play in time order.
TEST_F(SequenceTest, ALongTimelineBuiltOutOfOrderPlaysInOrderEveryLoop) {
    // After the prepended 0.25 s, the scale runs 0.25-0.5, "a" sits at 0.5, "b" at 0.75 where the
    // x move starts, "c" at 1 and "d" at 1.25 where it ends.
    Sequence s = Tween::Sequence()
                     .InsertCallback(1.0f, Note("d"))
                     .InsertCallback(0.25f, Note("a"))
                     .Insert(0.5f, Tween::MoveX(transform, 2, 0.5f))
                     .InsertCallback(0.75f, Note("c"))
                     .InsertCallback(0.5f, Note("b"))  // the fifth entry, between the others
                     .Insert(0, Tween::ScaleX(transform, 3, 0.25f))
                     .PrependInterval(0.25f)
                     .SetLoops(2);
    // Passing false gives the length of a single loop; the two loops together take 2.5 s, the ten
    // steps below.
    EXPECT_FLOAT_EQ(s.Duration(false), 1.25f);
    std::vector<glm::vec2> seen;  // x position, x scale
    for (int i = 0; i < 10; ++i) {
        Step();
        seen.push_back({transform.position().x, transform.localScale().x});
    }
    // The first loop's end shows the second loop's start.
    EXPECT_THAT(seen, ElementsAre(glm::vec2(0, 1), glm::vec2(0, 3), glm::vec2(0, 3), glm::vec2(1, 3),
                                  glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 3), glm::vec2(0, 3),
                                  glm::vec2(1, 3), glm::vec2(2, 3)));
    // A loop is five steps long, so the second round repeats the first five frames later. "d"
    // still fires on the boundary step even though the values already show the next loop's start.
    EXPECT_THAT(log, ElementsAre("a@1", "b@2", "c@3", "d@4", "a@6", "b@7", "c@8", "d@9"));
    EXPECT_FALSE(s.IsActive());

    // The slot, reused by a short sequence, holds its timeline inline again.
    log.clear();
    Tween::Sequence().AppendCallback(Note("short")).Append(Tween::MoveY(transform, 1, 0.25f));
    Step();
    EXPECT_EQ(transform.position().y, 1);
    // The ten steps above used frames 0 to 9, so this one is frame 10.
    EXPECT_THAT(log, ElementsAre("short@10"));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
    Tween::Sequence()
        .PrependCallback(Note("begin"))
        .Append(Tween::MoveX(transform, 4, 0.5f))
        .Append(Tween::MoveY(transform, 2, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.push_back(transform.position());
    }
    // At the turn, the fourth step shows the end position, unlike a restarting loop, which would
    // already show its start.
    EXPECT_THAT(seen, ElementsAre(glm::vec3(2, 0, 0), glm::vec3(4, 0, 0), glm::vec3(4, 1, 0), glm::vec3(4, 2, 0),
                                  glm::vec3(4, 1, 0), glm::vec3(4, 0, 0), glm::vec3(2, 0, 0), glm::vec3(0, 0, 0)));
    // The callback lies at time 0, which the way back reaches on the eighth step, frame 7.
    EXPECT_THAT(log, ElementsAre("begin@0", "begin@7")) << "reached again at the end of the way back";
}

TEST_F(SequenceTest, IncrementalLoopsCarryOnFromEachEnd) {
    // SetRelative makes the 1 an offset, and each loop adds it to where the previous one ended, so
    // three loops finish at 3.
    Tween::Sequence().Append(Tween::MoveX(transform, 1, 0.5f).SetRelative()).SetLoops(3, LoopType::Incremental);
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        Step();
        xs.push_back(transform.position().x);
    }
    // The boundary values 1 and 2 show no jump back. The seventh step comes after the end at 1.5 s
    // and leaves x at 3.
    EXPECT_THAT(xs, ElementsAre(0.5f, 1, 1.5f, 2, 2.5f, 3, 3));
}

TEST_F(SequenceTest, NestedSequencesWithLoops) {
    // Each inner loop lasts 1 s, so the outer timeline holds 2 s of it followed by the 0.5 s move
    // in y.
    Sequence inner = Tween::Sequence()
                         .Append(Tween::MoveX(transform, 2, 0.5f))
                         .Append(Tween::MoveX(transform, 0, 0.5f))
                         .SetLoops(2);
    Sequence outer = Tween::Sequence().Append(inner).Append(Tween::MoveY(transform, 1, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    // At 1.25 s the inner sequence is 0.25 s into its second loop, halfway from 0 to 2.
    Step(5);
    EXPECT_EQ(transform.position(), glm::vec3(1, 0, 0)) << "the inner sequence's second loop";
    // At 2.25 s the inner sequence has finished with x at 0, and the y move is halfway.
    Step(4);
    EXPECT_EQ(transform.position(), glm::vec3(0, 0.5f, 0));
    Step();
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ANestedSequenceKeepsItsEaseAndCallbacksBothWaysOfAYoyo) {
    // The ease squares the progress: 0.25, 0.5 and 0.75 s become 0.0625, 0.25 and 0.5625, giving x
    // = 0.25, 1 and 2.25. The callback at 0.5 follows eased time as well, so it is first passed in
    // the third step, frame 2.
    Sequence inner = Tween::Sequence()
                         .Append(Tween::MoveX(transform, 4, 1.0f))
                         .InsertCallback(0.5f, Note("half"))
                         .SetEase(Ease::InQuad);
    Tween::Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Step();
        xs.push_back(transform.position().x);
    }
    // Going back the nested timeline shows its values again but calls nothing.
    EXPECT_THAT(xs, ElementsAre(0.25f, 1, 2.25f, 4, 2.25f, 1, 0.25f, 0));
    EXPECT_THAT(log, ElementsAre("half@2"));
}

TEST_F(SequenceTest, KillWithCompleteSkipsInsertedCallbacksUnlessAsked) {
    Sequence a = Tween::Sequence()
                     .Append(Tween::MoveX(transform, 4, 1.0f))
                     .AppendCallback(Note("inserted"))
                     .Append(Tween::ScaleY(transform, 2, 1.0f))
                     .OnComplete(Note("complete"));
    Step();
    // True completes before killing: even the scale that has not started yet jumps to its end and
    // OnComplete runs, but the callback on the timeline is skipped.
    a.Kill(true);
    EXPECT_EQ(transform.position().x, 4);
    EXPECT_EQ(transform.localScale().y, 2);
    EXPECT_THAT(log, ElementsAre("complete@1"));

    log.clear();
    Sequence b = Tween::Sequence().Append(Tween::MoveZ(transform, 1, 1.0f)).AppendCallback(Note("inserted"));
    // Here the flag means something else than in Kill: it asks for the timeline's callbacks to
    // run. No step has passed since the kill, so the frame is still 1.
    b.Complete(true);
    EXPECT_EQ(transform.position().z, 1);
    EXPECT_THAT(log, ElementsAre("inserted@1"));
}

TEST_F(SequenceTest, RestartPutsEveryChildBackAndPlaysAgain) {
    // Without SetAutoKill(false) the sequence would be gone once complete, leaving nothing to
    // query or restart.
    Sequence s = Tween::Sequence()
                     .Append(Tween::MoveX(transform, 4, 0.5f))
                     .Append(Tween::ScaleY(transform, 3, 0.5f))
                     .SetAutoKill(false);
    Step(4);
    ASSERT_TRUE(s.IsComplete());
    // Restart rewinds at once, without waiting for a step, and puts back both the x and the scale
    // that different children changed.
    s.Restart();
    EXPECT_EQ(transform.position().x, 0);
    EXPECT_EQ(transform.localScale().y, 1);
    Step();
    EXPECT_EQ(transform.position().x, 2);
}

TEST_F(SequenceTest, BuildingRules) {
    testing_support::LogCapture capture;
    Tween move = Tween::MoveX(transform, 4, 1.0f);
    Sequence s = Tween::Sequence().Append(move);
    // The second append is refused with a warning, and the tween stays with its first sequence.
    Tween::Sequence().Append(move);  // already nested
    EXPECT_EQ(capture.warnings().size(), 1u);

    move.Kill();  // a nested tween belongs to its sequence
    // The kill above was ignored without a warning, so the move goes on to a quarter of its way, x
    // = 1.
    Step();
    EXPECT_TRUE(move.IsActive());
    EXPECT_FLOAT_EQ(transform.position().x, 1);

    // Once a sequence has run its timeline is closed: the append warns and the duration stays 1 s.
    s.Append(Tween::ScaleX(transform, 2, 1.0f));  // the sequence has run
    EXPECT_EQ(capture.warnings().size(), 2u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // Killing the owner is what ends a nested tween.
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, DestroyedTargetStopsTheSequenceBeforeItsCallbacks) {
    GameObject& other = GameObject::Create("other");
    Sequence s = Tween::Sequence()
                     .Append(Tween::Move(other.transform(), {1, 0, 0}, 1.0f))
                     .AppendCallback(Note("after"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    Step();
    Destroy(other);
    // Runs well past the 1 s at which both callbacks were due. Even OnKill stays silent when a
    // destroyed target stops the sequence.
    Step(6);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
}

// A destroyed object anywhere in a sequence's tree stops the whole sequence,
// whether the tree has one target or more than it keeps a quick list of.
TEST_F(SequenceTest, ADestroyedTargetAnywhereInTheTreeStopsItSilently) {
    // One shape has a single object but a tree two levels deep, since a jump is itself a sequence;
    // the other has three objects on one level.
    enum class Shape { NestedFlight, ThreeObjects };
    for (Shape shape : {Shape::NestedFlight, Shape::ThreeObjects}) {
        SCOPED_TRACE(static_cast<int>(shape));
        log.clear();
        GameObject& flyer = GameObject::Create("flyer");
        GameObject& second = GameObject::Create("second");
        GameObject& third = GameObject::Create("third");
        Transform& t = flyer.transform();
        Sequence s = Tween::Sequence();
        GameObject* victim = &flyer;
        if (shape == Shape::NestedFlight) {
            s.Append(Tween::LocalJump(t, {1, 0, 0}, 1.0f, 2, 1.0f))
                .Join(Tween::LocalRotate(t, {0, 540, 0}, 1.0f, RotateMode::FastBeyond360).SetRelative())
                .Join(Tween::Scale(t, 0.5f, 1.0f))
                .Append(Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f));
        } else {
            s.Append(Tween::Move(t, {1, 0, 0}, 1.0f))
                .Join(Tween::Move(second.transform(), {2, 0, 0}, 1.0f))
                .Join(Tween::Move(third.transform(), {3, 0, 0}, 1.0f))
                .Append(Tween::Scale(t, 2.0f, 0.5f));
            // The victim is a joined tween's target, not the first one added, so checking just the
            // first target would miss it.
            victim = &third;
        }
        s.AppendCallback(Note("after")).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
        int othersDone = 0;
        // An independent sequence runs alongside and must still finish, showing that the stop
        // affects just the sequence that lost its target.
        Tween::Sequence().Append(Tween::Move(transform, {1, 0, 0}, 1.0f)).OnComplete([&othersDone] { ++othersDone; });
        Step();
        // The frame count is read here because the loop body runs twice, and the second round
        // starts at a later frame.
        const int destroyedAt = Time::frameCount();
        Destroy(*victim);
        Step(8);
        // The sequence still updates once in the frame after Destroy is called, then stops;
        // "after", "complete" and "kill" never appear.
        EXPECT_THAT(log, ElementsAre("update@" + std::to_string(destroyedAt - 1), "update@" + std::to_string(destroyedAt)));
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(othersDone, 1);
    }
}

TEST_F(SequenceTest, ANestedTweenGivenANewTargetLivesAndDiesWithThatOne) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    float value = 0;
    // A tween made from a getter and setter has no object of its own to follow, so SetTarget ties
    // its life to one. At 4 s it is still running through the five steps below.
    Tween nested = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 4.0f).SetTarget(&first);
    Sequence s = Tween::Sequence().Append(nested).OnKill(Note("kill"));
    Step();
    // Retargeting happens while the tween is nested and running, so the sequence must notice the
    // change and not rely on targets gathered earlier.
    nested.SetTarget(&second);
    Destroy(first);
    Step(2);
    EXPECT_TRUE(s.IsActive()) << "its old target no longer counts";
    Destroy(second);
    Step(2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, JumpsHopOverTheLineToTheEnd) {
    // The hop rises for 0.5 s and falls for 0.5 s, while x moves evenly from 0 to 4.
    Tween::Jump(transform, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step();
    EXPECT_EQ(transform.position(), glm::vec3(1, 1.5f, 0));  // out-quad rise: 2 * 0.75
    Step();
    EXPECT_EQ(transform.position(), glm::vec3(2, 2, 0));
    Step(2);
    EXPECT_EQ(transform.position(), glm::vec3(4, 0, 0));

    Transform& parent = GameObject::Create("parent").transform();
    parent.SetPosition({10, 0, 0});
    // The world position (4, 0, 0) is kept, so under a parent at x = 10 the local x becomes -6,
    // where the next jump starts.
    transform.SetParent(&parent);
    Sequence twice = Tween::LocalJump(transform, {0, 1, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    // A quarter of the way, x is -6 + 1.5 = -4.5, and y is 0.25 along the line to 1 plus the full
    // hop height of 1.
    Step();
    EXPECT_EQ(transform.localPosition(), glm::vec3(-4.5f, 1.25f, 0)) << "top of the first hop";
    Step();
    EXPECT_EQ(transform.localPosition(), glm::vec3(-3, 0.5f, 0)) << "touching down between hops";
    Tween::Kill(&transform);
    EXPECT_FALSE(twice.IsActive()) << "a jump's target is its transform";
}

}  // namespace
