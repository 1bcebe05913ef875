/*
 * Checks how items pass between carriers and the places that give, take, offer or convert them. A
 * test builds its spots from JSON and fetches them by name, then either calls the transfer method
 * directly or enters a carrier at the action point and lets frames trigger the transfers. Waits
 * written as multiples of 0.7 s allow one transfer each, with a little slack on top. Stock counts,
 * piles and carrier stacks are compared together, so an item lost or doubled on the way shows up.
 */
#include <gtest/gtest.h>

#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "operations/spots/SupplyTransformator.h"
#include "tests/operations/SpotsJson.h"

using namespace operations_test;

namespace {

struct HandOver : OperationsWorld {
    // Who each validation serves, by name.
    void Record(SupplyActionPoint& point) {
        // The name is copied at the moment of service, so the list stays readable after a carrier
        // has been destroyed.
        point.OnActionValidated().Subscribe([this](StaffBase& staff) { served.push_back(staff.gameObject().name()); });
    }
    std::vector<std::string> served;
};

TEST_F(HandOver, TheHighestPriorityIsServedAndTheFirstEnteredAmongEquals) {
    Build("[" + DispenserJson("shelf", kTowel, 20, 20) + "]");
    auto& point = Get<SupplyActionPoint>("shelfPoint");
    Record(point);
    // Room for two items only: the third towel therefore has to go to the other carrier of equal
    // priority.
    StaffBase& first = Carrier("first", "Staff_Player", 2);
    StaffBase& second = Carrier("second", "Staff_Player", 5);
    StaffBase& boss = Carrier("boss", "Staff_Player", 5, 1);
    point.StaffEntered(first.gameObject());
    point.StaffEntered(second.gameObject());
    tw.StepSeconds(0.7 * 3 + 0.1);
    // first until it is full, then second.
    EXPECT_EQ(served, (std::vector<std::string>{"first", "first", "second"}));

    point.StaffEntered(boss.gameObject());
    // Just over one interval, enough for a single hand-over to the newcomer, who overtakes the
    // carrier already being served.
    tw.StepSeconds(0.72);
    EXPECT_EQ(served.back(), "boss");
    // Three towels went out before the boss entered and one after, so 20 - 4 = 16.
    EXPECT_EQ(Get<SupplyDispenser>("shelf").CurrentAmount(), 16);
}

TEST_F(HandOver, ACarrierThatQualifiesLateIsServedAtOnce) {
    Build("[" + DispenserJson("shelf", kTowel, 20, 20) + "]");
    auto& point = Get<SupplyActionPoint>("shelfPoint");
    Record(point);
    StaffBase& staff = Carrier("assistant", "Staff_Assistant", 5);
    point.StaffEntered(staff.gameObject());
    tw.StepSeconds(2);
    EXPECT_TRUE(served.empty()) << "it accepts no towels yet";
    staff.RegisterSpecification(kTowel);
    // One frame is enough because the interval ran out long ago while nobody qualified; the point
    // does not start a new wait when it finds no one.
    tw.Step();
    EXPECT_EQ(served.size(), 1u);
    tw.StepSeconds(0.6);
    EXPECT_EQ(served.size(), 1u) << "then once per interval";

    // Gone inside the zone: never chosen again.
    engine::Destroy(staff.gameObject());
    // The carrier never left the zone, so the point itself has to pass over the destroyed entry.
    tw.StepSeconds(1);
    EXPECT_EQ(served.size(), 1u);
    EXPECT_EQ(point.GetBestStaff(), nullptr);
}

TEST_F(HandOver, ARequestTakesOnlyItsKindNearestTheTopFirst) {
    Build("[" + RequestJson("room", kTowel, 2, 0) + "]");
    auto& room = Get<SupplyRequestSpot>("room");
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    // From bottom to top the stack is lower, upper, used. The search starts at the top and skips
    // the used towel, so upper goes first.
    SupplyObject* lower = Give(staff, kTowel);
    SupplyObject* upper = Give(staff, kTowel);
    SupplyObject* used = Give(staff, kUsedTowel);
    room.Request();
    room.ReceiveSupply(staff);
    // No frame has run since the transfer, so the pile lists an item from the moment it is handed
    // over, not from its landing.
    EXPECT_EQ(room.Pile()->GetObjectList(), (std::vector<SupplyObject*>{upper}));
    room.ReceiveSupply(staff);
    EXPECT_EQ(staff.Stack()->GetObjectList(), (std::vector<SupplyObject*>{used}));
    EXPECT_EQ(room.Pile()->ObjectCount(), 2);
    (void)lower;
    // The two requested towels are delivered and the carrier holds only a used one, so this extra
    // call must leave its stack alone.
    room.ReceiveSupply(staff);
    EXPECT_EQ(staff.Stack()->ObjectCount(), 1) << "nothing of its kind left to take";
}

// With items staying on the pile, a request of 3 is fulfilled when the
// third starts flying in; the received count then reads 0 again.
TEST_F(HandOver, ARequestOfThreeIsFulfilledByTheThirdItemInFlight) {
    Build("[" + RequestJson("room", kTowel, 3, 0) + "]");
    auto& room = Get<SupplyRequestSpot>("room");
    std::vector<std::pair<int, int>> stats;
    int fulfilled = 0, closed = 0;
    room.OnStatsChanged().Subscribe([&](int current, int capacity) { stats.emplace_back(current, capacity); });
    room.OnRequestFullfiled().Subscribe([&] { ++fulfilled; });
    room.OnDeactivate().Subscribe([&] { ++closed; });
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    for (int i = 0; i < 3; ++i) Give(staff, kTowel);
    // Lets the towels land on the carrier, so that flights onto its stack do not mix with those
    // onto the pile.
    tw.StepSeconds(0.5);
    room.Request();
    EXPECT_TRUE(room.ActionPoint()->gameObject().activeSelf());
    room.ActionPoint()->StaffEntered(staff.gameObject());
    // Time for two transfers, which leaves the request one item short.
    tw.StepSeconds(0.7 * 2 + 0.1);
    EXPECT_EQ(room.CurrentAmount(), 2);
    EXPECT_FALSE(room.RequestFullfilled());
    tw.StepSeconds(0.7);
    EXPECT_TRUE(room.RequestFullfilled());
    EXPECT_TRUE(room.Pile()->ReceiveWaitlist().size() >= 1) << "the third is still flying";
    EXPECT_EQ(room.CurrentAmount(), 0);
    EXPECT_EQ(fulfilled, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(room.ActionPoint()->gameObject().activeSelf()) << "a one-time spot closes";
    // The last report carries the count after its reset, so listeners see 0 of 3 and not 3 of 3.
    EXPECT_EQ(stats.back(), std::make_pair(0, 3));
    tw.StepSeconds(0.5);
    EXPECT_EQ(room.Pile()->ObjectCount(), 3) << "they stay on the pile";

    // The next request clears the pile back to the pool.
    const int idle = IdleItems();
    room.Request();
    EXPECT_EQ(room.Pile()->ObjectCount(), 0);
    // The three delivered towels become idle again within the call itself, without a frame in
    // between.
    EXPECT_EQ(IdleItems(), idle + 3);
}

TEST_F(HandOver, AProvidingSpotAddsToWhatLiesThereAndStaysProvidedUntilEmpty) {
    Build("[" + ProvidingJson("bed", kUsedTowel, 2) + "]");
    auto& bed = Get<SupplyProvidingSpot>("bed");
    int provided = 0;
    bed.OnProvided().Subscribe([&] { ++provided; });
    EXPECT_FALSE(bed.ActionPoint()->gameObject().activeSelf()) << "nothing offered before a reset";
    StaffBase& staff = Carrier("player", "Staff_Player", 10);

    bed.ResetSpot();
    EXPECT_TRUE(bed.Provided());
    // Called directly, without the action point, to leave exactly one of the two items behind.
    bed.ProvideSupply(staff);
    EXPECT_TRUE(bed.Provided()) << "one item still lies there";
    EXPECT_EQ(bed.CurrentAmount(), 1);
    bed.ResetSpot();
    // The reset adds its two to the one left over: 1 + 2 = 3.
    EXPECT_EQ(bed.CurrentAmount(), 3);
    EXPECT_EQ(bed.Pile()->ObjectCount(), 3);

    bed.ActionPoint()->StaffEntered(staff.gameObject());
    tw.StepSeconds(0.7 * 3 + 0.1);
    EXPECT_EQ(bed.CurrentAmount(), 0);
    EXPECT_FALSE(bed.Provided());
    // Raised when the last item goes, not for each item; the earlier partial transfer did not
    // count.
    EXPECT_EQ(provided, 1);
    EXPECT_FALSE(bed.ActionPoint()->gameObject().activeSelf());
    // One item from the direct call and three through the action point.
    EXPECT_EQ(staff.Stack()->ObjectCount(), 4);
    for (SupplyObject* item : staff.Stack()->GetObjectList()) EXPECT_EQ(item->SupplySpecification(), kUsedTowel);
}

TEST_F(HandOver, AnEmptyDispenserMakesNoItemAndCountsStayClamped) {
    Build("[" + DispenserJson("counter", kFoodPlate, 3, 1) + "]");
    auto& counter = Get<SupplyDispenser>("counter");
    std::vector<int> shown;
    counter.OnStatsChanged().Subscribe([&](int current, int) { shown.push_back(current); });
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    counter.GiveResource(staff);
    EXPECT_EQ(staff.Stack()->ObjectCount(), 1);
    EXPECT_EQ(counter.RequestResource(), nullptr);
    counter.GiveResource(staff);
    EXPECT_EQ(staff.Stack()->ObjectCount(), 1);
    counter.AddSupply(7);
    counter.AddSupply(-9);
    // Giving the only plate reports 0, and the two tries on the empty counter report nothing.
    // Adding 7 is clamped to the capacity of 3, and taking 9 is clamped to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 0}));
}

TEST_F(HandOver, ADispenserEnabledAgainServesAgain) {
    Build("[" + DispenserJson("shelf", kTowel, 10, 10) + "]");
    auto& shelf = Get<SupplyDispenser>("shelf");
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    // The carrier enters once and stays inside, so service after re-enabling must not depend on a
    // second entry.
    shelf.SupplyActionPointComponent()->StaffEntered(staff.gameObject());
    shelf.SetEnabled(false);
    tw.StepSeconds(1);
    EXPECT_EQ(shelf.CurrentAmount(), 10) << "detached while disabled";
    shelf.SetEnabled(true);
    tw.StepSeconds(0.1);
    EXPECT_EQ(shelf.CurrentAmount(), 9);
}

TEST_F(HandOver, AMachineConvertsEachItemAfterItsTimeIntoItsDispenser) {
    Build("[" + TransformatorJson("washer", kUsedTowel, kTowel, 5, 0, 2.0f) + "]");
    auto& washer = Get<SupplyTransformator>("washer");
    int completed = 0;
    washer.OnCompleted().Subscribe([&] { ++completed; });
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    Give(staff, kUsedTowel);
    Give(staff, kUsedTowel);
    tw.Step();
    Get<SupplyActionPoint>("washerInPoint").StaffEntered(staff.gameObject());
    tw.StepSeconds(0.7 * 2 + 0.3);  // both handed over and landed
    EXPECT_EQ(staff.Stack()->ObjectCount(), 0);
    EXPECT_EQ(washer.SuppliesInTransformator(), 2);
    // About 3.3 s after entering: past the 2 s the first item needs, but short of the 4 s that
    // both need one after the other.
    tw.StepSeconds(1.6);
    EXPECT_EQ(washer.Dispenser()->CurrentAmount(), 1);
    EXPECT_EQ(completed, 1);
    // Slightly more than one conversion time, which finishes the second item.
    tw.StepSeconds(2.05);
    EXPECT_EQ(washer.Dispenser()->CurrentAmount(), 2);
    EXPECT_EQ(washer.SuppliesInTransformator(), 0);
    const float stood = washer.Progress();
    tw.StepSeconds(1);
    EXPECT_FLOAT_EQ(washer.Progress(), stood) << "with nothing waiting the timer stands still";
}

TEST_F(HandOver, AMachineWithAFullDispenserStillConsumesButAddsNothing) {
    Build("[" + TransformatorJson("washer", kUsedTowel, kTowel, 5, 5, 0.5f) + "]");
    auto& washer = Get<SupplyTransformator>("washer");
    tw.Step();
    for (int i = 0; i < 7; ++i) {
        // The machine takes the item over and returns it to the pool at once, keeping only a
        // count. The pointer stays valid because pooled items are not destroyed.
        SupplyObject* item = SupplyFactory::Create(kUsedTowel, {0, 0, 0});
        washer.AddConvertable(item);
        EXPECT_FALSE(item->SupplySpecification()) << "a delivered item goes back to the pool";
    }
    EXPECT_EQ(washer.SuppliesInTransformator(), 5) << "capped at the dispenser's capacity";
    // Five counted items at 0.5 s each take 2.5 s, so the machine runs dry within this wait.
    tw.StepSeconds(3);
    EXPECT_EQ(washer.SuppliesInTransformator(), 0);
    EXPECT_EQ(washer.Dispenser()->CurrentAmount(), 5);
}

TEST_F(HandOver, AZeroConversionTimeConvertsOneItemAFrame) {
    Build("[" + TransformatorJson("kitchen", kEmptyPlate, kFoodPlate, 5, 0, 0.0f) + "]");
    auto& kitchen = Get<SupplyTransformator>("kitchen");
    std::vector<float> ratios;
    kitchen.OnProgressChanged().Subscribe([&](float r) { ratios.push_back(r); });
    tw.Step();
    kitchen.AddConvertable(SupplyFactory::Create(kEmptyPlate, {0, 0, 0}));
    kitchen.AddConvertable(SupplyFactory::Create(kEmptyPlate, {0, 0, 0}));
    // Both items are waiting, yet a zero time must not convert them together in one frame.
    tw.Step();
    EXPECT_EQ(kitchen.Dispenser()->CurrentAmount(), 1);
    tw.Step();
    EXPECT_EQ(kitchen.Dispenser()->CurrentAmount(), 2);
    // Dividing by the zero conversion time would give NaN or infinity, and both fail this range
    // check.
    for (float r : ratios) EXPECT_TRUE(r >= 0 && r <= 1) << r;
}

}  // namespace
