#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/stacks/StackableObject.h"
#include "tests/support/game/GameBoot.h"

namespace {

using LevelStacksTest = testing_support::GameBoot;

// Level 1's debug fillers send crates into the pile and the player's carried stack.
TEST_F(LevelStacksTest, LevelOneFillsThePileAndTheCarriedStackAndEveryCrateLands) {
    Boot();
    testing_support::TestWorld& tw = PlayUntil("S_Level_1");
    auto piles = engine::FindObjectsOfType<StackableMultiColumnStack>();
    auto carried = engine::FindObjectsOfType<StackableShiftedSingleColumnStack>();
    ASSERT_EQ(piles.size(), 1u);
    ASSERT_EQ(carried.size(), 1u);
    int landed = 0;
    piles[0]->ObjectReceiveCompleted().Subscribe([&](StackableObject*) { ++landed; });
    carried[0]->ObjectReceiveCompleted().Subscribe([&](StackableObject*) { ++landed; });
    tw.StepSeconds(5);

    EXPECT_EQ(piles[0]->ObjectCount(), 14);
    EXPECT_EQ(carried[0]->ObjectCount(), 8);
    EXPECT_EQ(&carried[0]->transform().root(), &engine::World::Current()->FindGameObject("Player")->transform());
    EXPECT_TRUE(carried[0]->ReceiveWaitlist().empty());
    const StackableObject* top = piles[0]->GetObjectList().back();
    EXPECT_FALSE(const_cast<StackableObject*>(top)->AnimationHandler().IsAnimating());
    const glm::vec3 slot = piles[0]->GetObjectPosition(13);
    EXPECT_NEAR(top->transform().localPosition().y, slot.y, 1e-3f);
    EXPECT_GT(slot.y, 0) << "the fourteenth crate starts the second layer";
    EXPECT_LE(landed, 22) << "no crate lands twice";
}

}  // namespace
