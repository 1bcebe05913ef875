/*
 * Drives a waiting line frame by frame and checks which slot an actor is sent to, when the head is
 * served, and how the line copes with pauses, hiding and lost actors. SlotActor and SlotLine
 * reduce walking and service to flags and counters, but still raise the arrival, start and finish
 * events that move the line on. A test calls MakeLine before Join and then advances the world
 * through tw, because arrivals and hand-overs happen only as frames run.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/SplinePath.h"
#include "game/GameTypes.h"
#include "operations/queues/ActorQueue.h"
#include "operations/queues/QueueActors.h"
#include "tests/support/TestWorld.h"

namespace {

// An actor that arrives one frame after it is sent to a slot and acts until the test finishes it.
class SlotActor : public QueueActorNavmeshBase {
public:
    glm::vec3 slot{NAN};
    // NaN until the line assigns a direction, so a comparison on a value that was never set fails
    // instead of passing by chance.
    glm::vec3 lookDirection{NAN};
    bool acting = false;
    int acts = 0;

    void UpdateDestination(const glm::vec3& position) override {
        slot = position;
        // The arrival is left to the next Update, so the caller has finished sending the actor
        // before the reached event is raised.
        _walking = true;
    }
    void UpdateLookDirection(const glm::vec3& direction) override { lookDirection = direction; }
    void Act() override {
        // Count and flag change before the event, so its handlers already see the actor as acting.
        ++acts;
        acting = true;
        RaiseActionStartedEvent();
    }
    void Finish() {
        acting = false;
        RaiseActionFinishedEvent();
    }
    void Update() override {
        if (!_walking) return;
        // Cleared before the event: a handler may send the actor to a new slot, and clearing
        // afterwards would cancel that new walk.
        _walking = false;
        RaiseDestinationReachedEvent();
    }

private:
    bool _walking = false;
};

// Acts on the head as soon as it is handed over, unless the test holds it back.
class SlotLine : public ActorQueueNavmeshBase<SlotActor> {
public:
    bool canHandOver = true;
    int handOverTries = 0;

protected:
    bool OnBeforeCurrentActorActs() override {
        // Counted before the check, so refused tries show up too.
        ++handOverTries;
        if (!canHandOver) return false;
        CurrentActor()->Act();
        return true;
    }
};

struct ActorQueueTest : testing::Test {
    testing_support::TestWorld tw;
    SlotLine* line = nullptr;

    ActorQueueTest() { RegisterGameTypes(); }

    // A line along `anchors` (none: no path at all), facing +z.
    void MakeLine(const std::vector<glm::vec3>& anchors) {
        engine::GameObject& go = engine::GameObject::Create("Line");
        // Kept inactive until the path is assigned, so that the line finds its path already in
        // place when it wakes.
        go.SetActive(false);
        line = &go.AddComponent<SlotLine>();
        if (!anchors.empty()) {
            auto& path = go.AddComponent<engine::SplinePath>();
            path.SetPath(engine::BezierPath::FromAnchors(anchors));
            line->SetQueuePath(&path);
        }
        go.SetActive(true);
        tw.Step();
    }
    SlotActor& Join() {
        SlotActor& actor = engine::GameObject::Create("Actor").AddComponent<SlotActor>();
        line->Join(actor);
        return actor;
    }
    // Slot index on the straight line along +x with the default spacing.
    static int SlotOf(const SlotActor& actor) { return static_cast<int>(std::lround((actor.slot.x - 0.001f) / 3.0f)); }
    static std::vector<int> Slots(const std::vector<SlotActor*>& actors) {
        std::vector<int> slots;
        for (const SlotActor* a : actors) slots.push_back(SlotOf(*a));
        return slots;
    }
};

// Slot 0 stays reserved for the actor being served, which is why newcomers line up from slot 1
// even though nobody waits ahead of them.
TEST_F(ActorQueueTest, NewcomersTakeTheSlotBehindTheLastAndAllMoveUpOnlyAfterTheServedOneFinished) {
    MakeLine({{0, 0, 0}, {30, 0, 0}});
    SlotActor& first = Join();
    EXPECT_EQ(SlotOf(first), 0) << "an empty line with nobody served sends the first to the front";
    tw.Step(3);
    EXPECT_EQ(first.acts, 0) << "acting waits 0.1 s after the arrival";
    tw.StepSeconds(0.1);
    ASSERT_EQ(first.acts, 1);
    EXPECT_EQ(line->CurrentActor(), &first);
    EXPECT_FALSE(line->CurrentActorReached()) << "an acting actor no longer counts as standing at the front";

    std::vector<SlotActor*> waiting = {&Join(), &Join(), &Join()};
    // Slots lie 3 apart with an offset of 0.001, so x = 3.001, 6.001 and 9.001 give 1, 2 and 3.
    EXPECT_EQ(Slots(waiting), (std::vector<int>{1, 2, 3}));
    // The served actor is not counted; only the three waiting ones are.
    EXPECT_EQ(line->ActorCount(), 3);
    EXPECT_LT(waiting[0]->lookDirection.x, -0.99f) << "every actor faces the path's start";
    tw.StepSeconds(2);
    EXPECT_EQ(Slots(waiting), (std::vector<int>{1, 2, 3})) << "nobody moves up while the current one acts";

    first.Finish();
    // The two waits bracket the pause after a finish: no movement at 0.08 s, everyone moved up by
    // 0.13 s.
    tw.StepSeconds(0.08);
    EXPECT_EQ(Slots(waiting), (std::vector<int>{1, 2, 3}));
    tw.StepSeconds(0.05);
    EXPECT_EQ(Slots(waiting), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(line->CurrentActor(), waiting[0]);
    // The new head left the count as soon as it was called, although it has yet to reach the
    // front.
    EXPECT_EQ(line->ActorCount(), 2);

    // Joining while the current one is still walking to the front: behind the last waiting one.
    EXPECT_EQ(SlotOf(Join()), 3);
}

TEST_F(ActorQueueTest, SlotsPastAShortPathPileOnItsEndAndDegeneratePathsStayFinite) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> anchors;
        std::vector<float> slotX;  // for slots 0..3
    };
    // On the path of 5, slots 2 and 3 would lie at 6.001 and 9.001, so both are clamped to the end
    // at x = 5.
    const std::vector<Case> cases = {
        {"path of 5", {{0, 0, 0}, {5, 0, 0}}, {0.001f, 3.001f, 5, 5}},
        {"path of length 0", {{2, 0, 1}, {2, 0, 1}}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLine(c.anchors);
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = line->GetActorPositionByIndex(i);
            const glm::vec3 d = line->GetActorDirectionByIndex(i);
            EXPECT_NEAR(p.x, c.slotX[i], 1e-3f) << "slot " << i;
            // Two equal anchors give a tangent of zero length, and normalising that would produce
            // NaN.
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
            EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
        }
        engine::Destroy(line->gameObject());
        tw.Step();
    }

    // The capture has to exist before MakeLine, since the message is logged while the line is
    // being set up.
    testing_support::LogCapture log;
    MakeLine({});
    EXPECT_TRUE(log.Contains("has no path"));
    line->transform().SetPosition({4, 0, 4});
    // Without a path the index no longer matters: the line's own position stands in for the slot.
    EXPECT_EQ(line->GetActorPositionByIndex(2), glm::vec3(4, 0, 4));
    EXPECT_EQ(line->GetActorDirectionByIndex(2), glm::vec3(0, 0, -1));
}

TEST_F(ActorQueueTest, AHandOverThatCannotBeDoneYetIsRetriedEveryUnpausedFrameUntilItIs) {
    MakeLine({{0, 0, 0}, {30, 0, 0}});
    line->canHandOver = false;
    line->SetIsPaused(true);
    SlotActor& first = Join();
    // A second is ample for the actor to arrive, so only the pause can be holding the hand-over
    // back.
    tw.StepSeconds(1);
    EXPECT_EQ(line->handOverTries, 0) << "a paused line hands over nothing";
    line->SetIsPaused(false);
    tw.Step(10);
    // Ten frames allow one for the line to notice that the pause has ended, and the rest must each
    // bring a try.
    EXPECT_GE(line->handOverTries, 9);
    EXPECT_EQ(first.acts, 0);
    line->canHandOver = true;
    tw.Step(2);
    EXPECT_EQ(first.acts, 1) << "the line waited for the hand-over instead of stalling";
}

TEST_F(ActorQueueTest, AnActorDestroyedWhileServedIsGivenUpAndTheNextIsCalled) {
    MakeLine({{0, 0, 0}, {30, 0, 0}});
    SlotActor& first = Join();
    SlotActor& second = Join();
    tw.StepSeconds(0.5);
    ASSERT_TRUE(first.acting);
    // A destroyed actor never raises its finished event, so the line has to notice the loss by
    // itself.
    engine::Destroy(first.gameObject());
    tw.StepSeconds(0.5);
    EXPECT_EQ(line->CurrentActor(), &second);
    EXPECT_EQ(second.acts, 1);
}

TEST_F(ActorQueueTest, ALineHiddenAndShownAgainServesOnWithTheActorItWasCallingFirst) {
    MakeLine({{0, 0, 0}, {30, 0, 0}});
    // The pause holds the first actor at the front, called but not yet served, which is the state
    // that must survive hiding.
    line->SetIsPaused(true);
    SlotActor& first = Join();
    SlotActor& second = Join();
    tw.StepSeconds(0.5);
    ASSERT_EQ(line->CurrentActor(), &first);
    line->gameObject().SetActive(false);  // its routine stops with it
    tw.StepSeconds(0.5);
    line->gameObject().SetActive(true);
    line->SetIsPaused(false);
    tw.StepSeconds(0.5);
    EXPECT_EQ(first.acts, 1) << "the actor called before the line was hidden is served first";
    EXPECT_EQ(second.acts, 0);
    first.Finish();
    tw.StepSeconds(0.5);
    EXPECT_EQ(second.acts, 1);

    line->SetEnabled(false);  // the component alone: its routine runs on, and re-enabling starts no second one
    line->SetEnabled(true);
    second.Finish();
    SlotActor& third = Join();
    // Long enough for the pause after the finish, the one-frame walk and the 0.1 s before acting.
    tw.StepSeconds(0.5);
    EXPECT_EQ(third.acts, 1);
    EXPECT_EQ(line->ActorCount(), 0);
}

}  // namespace
