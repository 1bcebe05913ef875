/*
 * Checks which kinds a carrier accepts, how much it can hold, and what becomes of its pile when
 * items are taken, cleared or the carrier is disabled. Give puts an item on the pile's count at
 * once while it is still flying, so tests that need landed items run some time first. The carry
 * pose is read as the weight of an animator layer, which follows whether the pile is empty. Pool
 * counts taken before and after show whether items really came back.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "operations/staff/Staff_Assistant.h"
#include "operations/staff/Staff_Player.h"
#include "player/stats/UnitStatModifier.h"
#include "tests/operations/OperationsFixture.h"

using namespace operations_test;

namespace {

struct Staff : OperationsWorld {
    // An animator whose layer 1 is the carry pose, at weight 0.
    engine::Animator& CarryAnimator(StaffBase& staff) {
        // The animator receives only a raw pointer, so the fixture keeps the controller alive
        // after this method returns. A second call would free the controller that the first
        // animator still uses, so call it once per test.
        _controller = engine::AnimatorController::FromJson(engine::Json::parse(R"({
          "parameters": [], "clips": [{"name": "Idle", "length": 1, "loop": true}],
          "layers": [{"states": [{"name": "Idle", "clip": "Idle"}]},
                     {"name": "Carry", "weight": 0, "states": [{"name": "Hold", "clip": "Idle"}]}]})"),
                                                           "assets/anim/carry.json");
        auto& animator = staff.gameObject().AddComponent<engine::Animator>();
        animator.SetController(_controller.get());
        staff.SetAnimator(&animator);
        return animator;
    }
    std::unique_ptr<engine::AnimatorController> _controller;
};

TEST_F(Staff, ThePlayerTakesEveryKindAndAnAssistantOnlyItsRegisteredOnes) {
    auto& player = Carrier<Staff_Player>("player", "Staff_Player", 5);
    auto& assistant = Carrier<Staff_Assistant>("assistant", "Staff_Assistant", 5);
    for (const SupplySpecification& kind : {kTowel, kUsedTowel, kFoodPlate, kEmptyPlate}) {
        EXPECT_TRUE(player.CanAccept(kind));
        EXPECT_FALSE(assistant.CanAccept(kind));
    }
    assistant.RegisterSpecification(kUsedTowel);
    // A separately built but equal kind: the list has to compare by value to recognise it as
    // already present.
    assistant.RegisterSpecification(SupplySpecification{SupplyState::Used, SupplyType::Towel});
    EXPECT_EQ(assistant.EligibleResources().size(), 1u) << "an equal kind is listed once";
    EXPECT_TRUE(assistant.CanAccept(kUsedTowel));
    EXPECT_FALSE(assistant.CanAccept(kTowel));
    // Another equal copy removes the entry. Had the kind been listed twice, one removal would
    // leave the assistant still accepting it.
    assistant.DeregisterSpecification(SupplySpecification{SupplyState::Used, SupplyType::Towel});
    EXPECT_FALSE(assistant.CanAccept(kUsedTowel));
}

TEST_F(Staff, CapacityIsReadLiveAndItemsInFlightCount) {
    auto& player = Carrier<Staff_Player>("player", "Staff_Player", 2);
    tw.Step();
    Give(player, kTowel);
    EXPECT_TRUE(player.HasSpaceOnStack());
    Give(player, kTowel);
    EXPECT_FALSE(player.HasSpaceOnStack()) << "both still fly, and both count";
    EXPECT_TRUE(player.WarningShown());
    EXPECT_TRUE(player.HasObject(kTowel));
    EXPECT_FALSE(player.HasObject(kUsedTowel));

    ZanthGames::CombatSystem::UnitStatModifierInt more;
    more.TargetUnitStatType = ZanthGames::CombatSystem::UnitStatType::StackCapacity;
    more.ModifierValue = 1;
    // Without a duration the modifier cannot run out before the check. It lifts the capacity from
    // 2 to 3 while two items are carried, which leaves one place.
    more.ModifierHasDuration = false;
    player.GetComponent<ZanthGames::CombatSystem::Unit>()->AddStatModifier(more);
    EXPECT_TRUE(player.HasSpaceOnStack()) << "a raised stat gives room without any event";
}

TEST_F(Staff, TakingFromTheMiddleOrOutsideThePile) {
    auto& staff = Carrier("assistant", "Staff_Assistant", 5);
    // On an empty pile both forms return null, with or without an index.
    EXPECT_EQ(staff.GetObject(), nullptr);
    EXPECT_EQ(staff.GetObject(0), nullptr);
    SupplyObject* first = Give(staff, kTowel);
    SupplyObject* second = Give(staff, kUsedTowel);
    EXPECT_EQ(staff.GetObject(-1), nullptr);
    // Taking index 0 removes the bottom item, and the one above moves down. The call without an
    // index then takes the top, which empties the pile.
    EXPECT_EQ(staff.GetObject(0), first);
    EXPECT_EQ(staff.GetObject(), second);
    EXPECT_FALSE(staff.HasObject());
}

TEST_F(Staff, CarryPoseRisesWithTheFirstItemAndDropsOnlyWhenTheLastLeaves) {
    auto& staff = Carrier("player", "Staff_Player", 5, 0, R"(, "_carryLayerIndex": 1)");
    engine::Animator& animator = CarryAnimator(staff);
    tw.Step();
    Give(staff, kTowel);
    Give(staff, kTowel);
    tw.StepSeconds(0.15);
    // Halfway after 0.15 s means that a full fade lasts about 0.3 s; the tolerance covers a few
    // frames either way.
    EXPECT_NEAR(animator.GetLayerWeight(1), 0.5f, 0.06f);
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1);

    staff.GetObject()->ReturnToPool();
    // Longer than a full fade, so a drop started too early would be plainly visible by now.
    tw.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1) << "an item is still carried";
    staff.GetObject()->ReturnToPool();
    tw.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);

    // Disabled and enabled again with a pile: the pose is back at once.
    Give(staff, kTowel);
    tw.StepSeconds(0.4);
    // The weight is zeroed by hand, so the 1 read below can only come from enabling the carrier
    // again. No frame runs in between, so it is set directly and not faded in.
    animator.SetLayerWeight(1, 0);
    staff.SetEnabled(false);
    staff.SetEnabled(true);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1);
}

// ClearStack gives everything back at once: the pose drops, the player's
// "max" warning goes, and an item still flying in never lands afterwards.
TEST_F(Staff, ClearingThePileLowersThePoseHidesTheWarningAndStopsFlights) {
    auto& player = Carrier<Staff_Player>("player", "Staff_Player", 2, 0, R"(, "_carryLayerIndex": 1)");
    engine::Animator& animator = CarryAnimator(player);
    tw.Step();
    const int idleBefore = IdleItems();
    Give(player, kTowel);
    // The first towel lands and the pose is fully raised before the second is sent, so the clear
    // meets one item at rest and one in flight.
    tw.StepSeconds(0.4);
    SupplyObject* flying = Give(player, kTowel);
    tw.Step();
    ASSERT_TRUE(flying->AnimationHandler().IsAnimating());
    ASSERT_TRUE(player.WarningShown());
    ASSERT_FLOAT_EQ(animator.GetLayerWeight(1), 1);

    player.ClearStack();
    EXPECT_FALSE(player.HasObject());
    EXPECT_FALSE(player.WarningShown());
    EXPECT_FALSE(flying->AnimationHandler().IsAnimating());
    // Both the landed towel and the flying one are back in the pool.
    EXPECT_EQ(IdleItems(), idleBefore + 2);
    EXPECT_FALSE(flying->SupplySpecification());
    // Time enough for the flight to have ended and for the pose to fade out completely.
    tw.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0);
    EXPECT_EQ(&flying->Transform().parent()->gameObject(), &GlobalObjectPool<SupplyObject>::GetPool().gameObject())
        << "the cut flight did not carry it back to the player";
}

TEST_F(Staff, ADisabledAssistantGivesBackWhatItCarries) {
    auto& assistant = Carrier("assistant", "Staff_Assistant", 5);
    tw.Step();
    const int idleBefore = IdleItems();
    Give(assistant, kTowel);
    Give(assistant, kEmptyPlate);
    // Deactivating the object must return both items within the call, since no frame follows
    // before the checks.
    assistant.gameObject().SetActive(false);
    EXPECT_EQ(IdleItems(), idleBefore + 2);
    EXPECT_FALSE(assistant.HasObject());
}

}  // namespace
