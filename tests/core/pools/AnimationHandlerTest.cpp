/*
 * Drives a pooled item's animation handler through quarter-second frames and checks which
 * callbacks arrive and in what order. The fixture writes begin and kill events to a log,
 * completion actions passed to BeginAnimation add their own entries, and the tests compare that
 * log with the item's transform. Tween lengths are multiples of the frame length, so a test can
 * tell on which frame a tween ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "tests/support/game/PoolFixture.h"

using namespace pools_test;
using engine::Tween;

namespace {

struct AnimationHandlerTest : PoolWorld {
    AnimationHandlerTest() {
        // The pool has to exist first, because taking an item without one throws.
        MakeItemPool();
        item = GlobalObjectPool<Item>::Get();
        handler = &item->AnimationHandler();
        handler->OnAnimationBegin.Subscribe([this] { log.push_back("begin"); });
        handler->OnAnimationKill.Subscribe([this] { log.push_back("kill"); });
    }
    // A frame is 0.25 s, so a tween of 0.5 s needs two frames and one of 1 s needs four.
    void Step(int frames = 1) { tw.Step(frames, 0.25f); }

    Item* item = nullptr;
    ObjectAnimationHandler* handler = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationHandlerTest, ANewCompletionActionReplacesTheEarlierOnes) {
    handler->OnAnimationComplete.Subscribe([this] { log.push_back("old subscriber"); });
    Tween first = Tween::MoveX(item->transform(), 1, 0.5f);
    handler->BeginAnimation(first, [this] { log.push_back("first done"); });
    // Three frames are 0.75 s, one frame past the end of the 0.5 s tween.
    Step(3);
    handler->BeginAnimation(Tween::MoveX(item->transform(), 2, 0.5f), [this] { log.push_back("second done"); });
    Step(3);
    // The old subscriber never shows up and "first done" shows up once: each BeginAnimation drops
    // the completion actions set before it.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "first done", "kill", "begin", "second done", "kill"}));
    EXPECT_FALSE(handler->IsAnimating());
}

TEST_F(AnimationHandlerTest, BeginningWhileAnimatingCancelsTheRunningTween) {
    Tween grow = Tween::Scale(item->transform(), 3.0f, 1.0f);
    handler->BeginAnimation(grow, [this] { log.push_back("grow done"); });
    Step(2);
    ASSERT_TRUE(handler->IsAnimating());
    Tween move = Tween::MoveX(item->transform(), 4, 0.5f);
    handler->BeginAnimation(move, [this] { log.push_back("move done"); });
    EXPECT_FALSE(grow.IsActive());
    // The growth was half done after two of its four frames. Cancelling puts the scale back to one
    // at once, without waiting for a frame.
    EXPECT_EQ(item->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(handler->IsAnimating());
    // Four frames would also have been enough for the growth to finish, so a scale still at one
    // shows that the killed tween writes nothing more.
    Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "kill", "begin", "move done", "kill"}));
    EXPECT_EQ(item->transform().localScale(), glm::vec3(1));
    EXPECT_FLOAT_EQ(item->transform().position().x, 4);
}

TEST_F(AnimationHandlerTest, ChainingFromACompletionKeepsTheNextTween) {
    handler->BeginAnimation(Tween::MoveX(item->transform(), 1, 0.25f), [this] {
        handler->BeginAnimation(Tween::MoveX(item->transform(), 3, 0.5f), [this] { log.push_back("second done"); });
    });
    // The single frame ends the 0.25 s tween, and its completion action begins the next one from
    // inside the callback.
    Step();
    EXPECT_TRUE(handler->IsAnimating());  // the first tween's own kill came after the second began
    Step(2);
    EXPECT_FLOAT_EQ(item->transform().position().x, 3);
    EXPECT_EQ(log.back(), "kill");
    EXPECT_EQ(log[log.size() - 2], "second done");
}

TEST_F(AnimationHandlerTest, AKilledTweenClearsIsAnimating) {
    Tween move = Tween::MoveX(item->transform(), 4, 1.0f);
    handler->BeginAnimation(move, [this] { log.push_back("done"); });
    Step();
    EXPECT_TRUE(handler->IsAnimating());
    move.Kill();
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "kill"}));

    handler->BeginAnimation(Tween::MoveX(item->transform(), 4, 1.0f), [this] { log.push_back("completed"); });
    // Passing true finishes the tween instead of dropping it: x jumps to 4 without a frame, and
    // the completion action runs before the kill event.
    handler->CancelAnimation(true);
    EXPECT_FLOAT_EQ(item->transform().position().x, 4);
    EXPECT_FALSE(handler->IsAnimating());
    EXPECT_EQ(log.back(), "kill");
    EXPECT_EQ(log[log.size() - 2], "completed");
}

TEST_F(AnimationHandlerTest, ReparentKeepsTheWorldPositionAndLeavesScaleOne) {
    engine::GameObject& stack = engine::GameObject::Create("stack");
    stack.transform().SetPosition({10, 0, 0});
    stack.transform().SetLocalScale(glm::vec3(2));
    item->transform().SetPosition({1, 2, 3});
    item->transform().SetLocalScale(glm::vec3(0.3f));
    handler->BeginAnimation(Tween::PunchScale(item->transform(), glm::vec3(1), 1.0f), {});
    Step();

    // Under a parent at x 10 with scale 2, world x 1 means a local x of (1 - 10) / 2 = -4.5. The
    // local scale becomes one whatever it was before, and the running punch is cancelled.
    handler->Reparent(&stack.transform());
    EXPECT_EQ(item->transform().parent(), &stack.transform());
    EXPECT_EQ(item->transform().localScale(), glm::vec3(1));
    EXPECT_FALSE(handler->IsAnimating());
    const glm::vec3 world = item->transform().position();
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    EXPECT_NEAR(world.z, 3, 1e-4f);
}

TEST_F(AnimationHandlerTest, ATweenOutlivingItsObjectCallsNothingBack) {
    float value = 0;
    // This tween touches a local variable and not the item, so it can run on after the item is
    // gone.
    handler->BeginAnimation(Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f),
                           [this] { log.push_back("done"); });
    engine::Destroy(item->gameObject());
    Step(5);
    EXPECT_FLOAT_EQ(value, 1);
    // The value reached its end, yet neither "done" nor "kill" was logged once the item had been
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

}  // namespace
