/*
 * Follows focus requests through the attention camera: they are queued by static calls, start on a
 * later step, and are shown in turn by two virtual cameras while the brain blends between them.
 * The tests read the queue, the live camera, the targets it follows and the begin, changed and end
 * events. Timing is counted in the fixture's exact steps, with a focus lasting 2 seconds, so a
 * check can sit one step before a change. Refused requests, a start delay, destroyed targets and a
 * quest's list of focuses are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "shell/attention/QuestAttentionTargetData.h"
#include "tests/shell/attention/AttentionFixture.h"

using attention_testing::AttentionFixture;
using testing::ElementsAre;

namespace {

using AttentionCameraTest = AttentionFixture;

TEST_F(AttentionCameraTest, ThreeRequestsAlternateCamerasTwoOneTwoAndTheChainIsBracketedOnce) {
    engine::Transform& a = Target("A", {10, 0, 0});
    engine::Transform& b = Target("B", {0, 0, 10});
    engine::Transform& c = Target("C", {-10, 0, 0});
    const AttentionCameraSettings sa = Settings(a), sb = Settings(b), sc = Settings(c);
    std::vector<std::string> focused;
    Step();  // the gameplay camera is live
    AttentionCamera::EnqueueAttentionTarget(sa, [&] { focused.push_back("A"); });
    AttentionCamera::EnqueueAttentionTarget(sb);
    // The callback notes the live camera at the moment it runs, which proves that the switch to C
    // comes before its callback.
    AttentionCamera::EnqueueAttentionTarget(sc, [&] { focused.push_back("C " + LiveName()); });

    // Enqueueing only stores the requests; the first focus starts on this step.
    Step();
    EXPECT_EQ(BrainCamera(), "CM Attention 2") << "the first request shows on the second camera";
    EXPECT_TRUE(AttentionCamera::HasAttention());
    EXPECT_EQ(camera2->follow(), &a);
    EXPECT_EQ(camera2->lookAt(), &a);
    EXPECT_THAT(focused, ElementsAre("A")) << "the callback runs as its focus starts";
    EXPECT_TRUE(brain->IsBlending()) << "from the gameplay camera";

    // Sixteen steps, the full length of A's focus, so B has just taken over on the other camera.
    StepSeconds(2);
    EXPECT_EQ(BrainCamera(), "CM Attention 1");
    EXPECT_FALSE(camera2->gameObject().activeSelf());
    EXPECT_EQ(camera1->follow(), &b);
    EXPECT_EQ(camera2->follow(), nullptr) << "the camera left behind forgets its target";
    // Stops the test here when there is no blend, because the next line dereferences it.
    ASSERT_TRUE(brain->ActiveBlend());
    EXPECT_EQ(brain->ActiveBlend()->fromCamera(), camera2) << "the rig blends from one request to the next";

    StepSeconds(2);
    EXPECT_EQ(BrainCamera(), "CM Attention 2");
    EXPECT_THAT(focused, ElementsAre("A", "C CM Attention 2"));
    // Fifteen steps of 0.125 s, one short of the 2 seconds. The single step after it ends the
    // focus.
    StepSeconds(1.875f);
    EXPECT_EQ(LiveName(), "CM Attention 2") << "each focus holds its full time";

    Step();
    EXPECT_EQ(LiveName(), "none");
    EXPECT_FALSE(AttentionCamera::HasAttention());
    EXPECT_FALSE(camera1->gameObject().activeSelf());
    EXPECT_EQ(BrainCamera(), "CM Gameplay") << "the gameplay camera takes over again";
    // One begin and one end enclose all three focuses: moving on to a queued request counts as a
    // change and does not close the chain.
    EXPECT_THAT(events, ElementsAre("begin", "changed CM Attention 2", "changed CM Attention 1",
                                    "changed CM Attention 2", "end"));
    StepSeconds(3);
    EXPECT_EQ(events.size(), 5u) << "an empty queue raises nothing more";
}

TEST_F(AttentionCameraTest, RefusesARequestWithoutTargetAndTheSameSettingsTwiceWhileQueued) {
    engine::Transform& a = Target("A", {10, 0, 0});
    engine::Transform& b = Target("B", {0, 0, 10});
    const AttentionCameraSettings sa = Settings(a), sb = Settings(b);
    // Default settings hold no target. The request is refused with an error and does not reach the
    // queue, as the count of 2 further down confirms.
    AttentionCamera::EnqueueAttentionTarget(AttentionCameraSettings{});
    EXPECT_THAT(log.errors(), ElementsAre("Provided attention target transform is null"));
    AttentionCamera::EnqueueAttentionTarget(sa);
    AttentionCamera::EnqueueAttentionTarget(sb);
    AttentionCamera::EnqueueAttentionTarget(sa);
    EXPECT_THAT(log.warnings(), ElementsAre("Provided attention target is already in queue"));
    EXPECT_EQ(attention->QueuedCount(), 2u);

    Step();  // A shows: it has left the queue and may come again
    AttentionCamera::EnqueueAttentionTarget(sa);
    // B and the second A. The A on show no longer counts as queued, so this request is no
    // duplicate and the warning count stays at 1.
    EXPECT_EQ(attention->QueuedCount(), 2u);
    EXPECT_EQ(log.warnings().size(), 1u);
    // Three focuses of 2 seconds each: A, B and A again, which the three changed events reflect.
    StepSeconds(6);
    EXPECT_THAT(events, ElementsAre("begin", "changed CM Attention 2", "changed CM Attention 1",
                                    "changed CM Attention 2", "end"));
}

TEST_F(AttentionCameraTest, RequestsMadeDuringTheStartTimerWaitForIt) {
    // A second Setup replaces the fixture's own, this time with a delay of 3 seconds. The request
    // is made at once but may show only when 24 steps have passed; the check after 23 finds the
    // gameplay camera still active.
    attention->Setup(camera1, camera2, /*startTimer=*/3);
    engine::Transform& a = Target("A", {10, 0, 0});
    const AttentionCameraSettings sa = Settings(a);
    AttentionCamera::EnqueueAttentionTarget(sa);
    StepSeconds(2.875f);
    EXPECT_EQ(LiveName(), "none");
    EXPECT_EQ(BrainCamera(), "CM Gameplay");
    Step();
    EXPECT_EQ(LiveName(), "CM Attention 2");
}

// Targets may be destroyed at any time: a queued one is skipped, a shown one
// ends its focus at once and leaves no camera holding a dead target.
TEST_F(AttentionCameraTest, TargetsDestroyedWhileQueuedOrShownAreSkipped) {
    engine::Transform& a = Target("A", {10, 0, 0});
    engine::Transform& b = Target("B", {0, 0, 10});
    engine::Transform& c = Target("C", {-10, 0, 0});
    const AttentionCameraSettings sa = Settings(a), sb = Settings(b), sc = Settings(c);
    AttentionCamera::EnqueueAttentionTarget(sa);
    AttentionCamera::EnqueueAttentionTarget(sb);
    AttentionCamera::EnqueueAttentionTarget(sc);
    Step();
    engine::Destroy(b.gameObject());  // queued
    Step();
    engine::Destroy(a.gameObject());  // shown
    // C was third in the queue yet gets camera 1, the one after A's camera 2: a skipped request
    // uses up no turn in the alternation.
    Step(2);
    EXPECT_EQ(LiveName(), "CM Attention 1") << "C follows at once, B is skipped";
    EXPECT_EQ(camera1->follow(), &c);
    EXPECT_EQ(camera2->follow(), nullptr);
    EXPECT_EQ(camera2->lookAt(), nullptr);

    engine::Destroy(c.gameObject());
    Step(2);
    EXPECT_EQ(LiveName(), "none");
    EXPECT_EQ(BrainCamera(), "CM Gameplay");
    EXPECT_EQ(camera1->follow(), nullptr);
    // B left no changed event, and the dead targets did not break the chain into two begin and end
    // pairs.
    EXPECT_THAT(events, ElementsAre("begin", "changed CM Attention 2", "changed CM Attention 1", "end"));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

}  // namespace

namespace {

// A quest's focuses go in order; only the last carries the quest's callback,
// and only on an occasion its flags name.
TEST_F(AttentionCameraTest, AQuestQueuesItsFocusesInOrderWithItsCallbackOnTheLastOnly) {
    engine::Transform& a = Target("A", {10, 0, 0});
    engine::Transform& b = Target("B", {0, 0, 10});
    QuestAttentionTargetData quest;
    quest.CameraAttentionFlags = QuestAttentionTargetData::AttentionFlags::FirstTime;
    quest.CameraSettings = {Settings(a), Settings(b)};
    std::vector<std::string> focused;
    // The quest is flagged for FirstTime only, so a Preview request returns false, queues nothing
    // and drops its callback.
    EXPECT_FALSE(quest.EnqueueCameraAttention(QuestAttentionTargetData::AttentionFlags::Preview,
                                              [&] { focused.push_back("preview"); }));
    EXPECT_EQ(attention->QueuedCount(), 0u);

    EXPECT_TRUE(quest.EnqueueCameraAttention(QuestAttentionTargetData::AttentionFlags::FirstTime,
                                             [&] { focused.push_back(LiveName()); }));
    Step();
    EXPECT_TRUE(focused.empty()) << "the first focus carries no callback";
    // A's 2 seconds are over and B, the last focus, begins. The callback records camera 1, so it
    // ran with B's camera already live.
    StepSeconds(2);
    EXPECT_EQ(camera1->follow(), &b);
    EXPECT_THAT(focused, ElementsAre("CM Attention 1"));
}

}  // namespace
