/*
 * Runs cleaners through whole jobs in a small scene: find a dirty spot, empty it into the carried
 * pile, unload at a machine that takes that kind, search again. A test places spots and machines,
 * hires a cleaner, then steps frames until a condition holds, while a log of the visited states
 * shows the route taken. Much of it turns on the claim a cleaner holds on a spot's job: when it is
 * kept, when it is let go, and who may take the job next.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "operations/assistants/AssistantCleanerStates.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyTransformator.h"
#include "tests/operations/assistants/AssistantsFixture.h"

namespace operations_test {
namespace {

const std::string kSearching = "AssistantCleaner_SearchingState";
const std::string kCleaning = "AssistantCleaner_CleaningState";
const std::string kUnloading = "AssistantCleaner_TransformingSupplyState";

struct Cleaners : AssistantsWorld {
    // Everything a washer took: waiting in it or already washed onto its shelf.
    static int Taken(const SupplyTransformator& machine) {
        // Washing moves an item from one count to the other, so the sum does not depend on how far
        // the machine has got: two waiting, or one waiting and one on the shelf, both give 2.
        return machine.SuppliesInTransformator() + machine.Dispenser()->CurrentAmount();
    }
    SupplyProvidingSpot& DirtySpot(const std::string& id, const SupplySpecification& kind, int amount, const glm::vec3& at) {
        Place(ProvidingJson(id, kind, amount), at);
        return Get<SupplyProvidingSpot>(id);
    }
    SupplyTransformator& Machine(const std::string& id, const SupplySpecification& in, const SupplySpecification& out,
                                 const glm::vec3& at) {
        // The shelf starts empty with room for 10, more than these tests deliver, so a full
        // machine never holds a cleaner up.
        Place(TransformatorJson(id, in, out, 10, 0, 30.0f), at);
        return Get<SupplyTransformator>(id);
    }
    // A cleaner at its home and the spots put out after its first frame.
    AssistantCleaner& Hire(int capacity, std::initializer_list<SupplyProvidingSpot*> dirty) {
        AssistantCleaner& cleaner = Cleaner("cleaner", capacity);
        // This frame runs before there is any work, which is why logs started right after hiring
        // begin with the searching state.
        tw.Step();
        for (SupplyProvidingSpot* spot : dirty) spot->ResetSpot();
        return cleaner;
    }
};

// With room for 3, the cleaner still has space after both single towels. What sends it to the
// washer is that no dirty spot is left, not a full pile, hence the second search between the two
// cleanings.
TEST_F(Cleaners, EmptiesEveryDirtySpotOfAKindItHasRoomForBeforeUnloadingThemTogether) {
    auto& left = DirtySpot("left", kUsedTowel, 1, {-6, 0, 2});
    auto& right = DirtySpot("right", kUsedTowel, 1, {6, 0, 2});
    auto& washer = Machine("washer", kUsedTowel, kTowel, {0, 0, 10});
    AssistantCleaner& cleaner = Hire(3, {&left, &right});

    StateLog log{&cleaner};
    // -1 means not sampled yet. The load is read on the first unloading frame only, since it
    // shrinks as the washer takes items.
    int carriedAtUnload = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (carriedAtUnload < 0 && StateOf(cleaner) == kUnloading) {
            carriedAtUnload = Carried(cleaner, kUsedTowel);
            EXPECT_FALSE(left.Provided() || right.Provided()) << "both spots emptied before it walks to the washer";
        }
        return Taken(washer) == 2 && StateOf(cleaner) == kSearching;
    }, 30, {&log}));
    EXPECT_EQ(carriedAtUnload, 2);
    EXPECT_EQ(log.states, (std::vector<std::string>{kSearching, kCleaning, kSearching, kCleaning, kUnloading, kSearching}));
    EXPECT_EQ(cleaner.DirtySpot(), nullptr);
    EXPECT_TRUE(cleaner.IsStackEmpty());
    EXPECT_TRUE(logs.errors().empty()) << logs.errors().front();
}

// The pile fills before the spot is empty: it unloads and, its claim kept,
// comes back for the rest as soon as the washer has taken one.
TEST_F(Cleaners, AFullPileGoesToUnloadAndComesBackToTheSpotItStillHolds) {
    // Three towels against a pile of two: the first trip takes 2 and leaves 1, the second brings
    // the last.
    auto& basket = DirtySpot("basket", kUsedTowel, 3, {-6, 0, 2});
    auto& washer = Machine("washer", kUsedTowel, kTowel, {6, 0, 6});
    AssistantCleaner& cleaner = Hire(2, {&basket});

    StateLog log{&cleaner};
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kUnloading; }, 15, {&log}));
    EXPECT_EQ(Carried(cleaner, kUsedTowel), 2);
    EXPECT_EQ(basket.CurrentAmount(), 1);
    EXPECT_EQ(cleaner.DirtySpot(), &basket);
    EXPECT_TRUE(basket.Job()->IsClaimed()) << "the claim is kept while it unloads";

    ASSERT_TRUE(StepUntil([&] { return Taken(washer) == 3 && StateOf(cleaner) == kSearching; }, 30, {&log}));
    // No search stands between the first unloading and the second cleaning, because the cleaner
    // returns to the spot it still holds.
    EXPECT_EQ(log.states, (std::vector<std::string>{kSearching, kCleaning, kUnloading, kCleaning, kUnloading, kSearching}));
    EXPECT_FALSE(basket.Provided());
}

// Items of two kinds go each to its own machine, one kind after the other.
TEST_F(Cleaners, UnloadsEachKindAtItsOwnTransformator) {
    auto& towels = DirtySpot("towels", kUsedTowel, 1, {-6, 0, 2});
    auto& plates = DirtySpot("plates", kEmptyPlate, 2, {6, 0, 2});
    auto& washer = Machine("washer", kUsedTowel, kTowel, {-6, 0, 10});
    auto& kitchen = Machine("kitchen", kEmptyPlate, kFoodPlate, {6, 0, 10});
    AssistantCleaner& cleaner = Hire(4, {&towels, &plates});

    StateLog log{&cleaner};
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kUnloading; }, 30, {&log}));
    // One towel and two plates fit together in a pile of 4, so both kinds are on board before the
    // first unloading.
    EXPECT_EQ(Carried(cleaner, kUsedTowel), 1);
    EXPECT_EQ(Carried(cleaner, kEmptyPlate), 2);
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kSearching; }, 30, {&log}))
        << "still holding " << Carried(cleaner, kUsedTowel) << " towels and " << Carried(cleaner, kEmptyPlate) << " plates";
    tw.StepSeconds(0.5);  // the last one lands
    EXPECT_EQ(Taken(washer), 1);
    EXPECT_EQ(Taken(kitchen), 2);
    EXPECT_EQ(log.states.back(), kSearching);
}

// The only machine takes used towels, so the plate has nowhere to go. The cleaner must neither
// drop it, nor wander, nor fall back to searching.
TEST_F(Cleaners, AMachineForNoKindItCarriesLeavesItStandingWithItsLoad) {
    auto& plates = DirtySpot("plates", kEmptyPlate, 1, {6, 0, 2});
    Machine("washer", kUsedTowel, kTowel, {-6, 0, 10});
    AssistantCleaner& cleaner = Hire(4, {&plates});
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kUnloading; }, 15));
    const glm::vec3 stoodAt = cleaner.transform().position();
    tw.StepSeconds(3);
    EXPECT_EQ(StateOf(cleaner), kUnloading);
    EXPECT_EQ(Carried(cleaner, kEmptyPlate), 1);
    EXPECT_LT(glm::distance(cleaner.transform().position(), stoodAt), 0.2f);
}

// Someone else empties the spot while the cleaner is away unloading: it
// lets the job go instead of walking back to wait at an empty spot.
TEST_F(Cleaners, ASpotEmptiedBySomeoneElseIsLetGo) {
    auto& basket = DirtySpot("basket", kUsedTowel, 3, {-6, 0, 2});
    auto& washer = Machine("washer", kUsedTowel, kTowel, {6, 0, 6});
    auto& player = Carrier<StaffBase>("player", "StaffBase", 5);
    // The player has to be registered for the kind before the spot is asked to hand it over.
    player.RegisterSpecification(kUsedTowel);
    AssistantCleaner& cleaner = Hire(2, {&basket});
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kUnloading; }, 15));
    // The cleaner took 2 of the 3 towels, so this one hand-over empties the spot.
    basket.ProvideSupply(player);
    ASSERT_FALSE(basket.Provided());

    StateLog log{&cleaner};
    ASSERT_TRUE(StepUntil([&] { return Taken(washer) == 2 && StateOf(cleaner) == kSearching; }, 15, {&log}));
    // The log starts during the unloading, and no cleaning state may follow it: that would be the
    // walk back to the empty spot.
    EXPECT_EQ(log.states, (std::vector<std::string>{kUnloading, kSearching}));
    EXPECT_EQ(cleaner.DirtySpot(), nullptr);

    // Put out again, the spot is a new job anyone may take.
    basket.ResetSpot();
    ASSERT_TRUE(StepUntil([&] { return StateOf(cleaner) == kCleaning; }, 2));
    EXPECT_EQ(basket.Job()->AssistantCleaner.get(), &cleaner);
}

// A cleaner switched off mid-job gives the job back and its items to the pool.
TEST_F(Cleaners, ADisabledCleanerReleasesItsClaim) {
    auto& basket = DirtySpot("basket", kUsedTowel, 3, {-6, 0, 2});
    Machine("washer", kUsedTowel, kTowel, {6, 0, 6});
    AssistantCleaner& first = Hire(5, {&basket});
    // Stopped after one towel of three, with the pile far from full, so the cleaner is switched
    // off while its job is truly unfinished.
    ASSERT_TRUE(StepUntil([&] { return Carried(first, kUsedTowel) == 1; }, 15));
    // Read before the switch-off, as the check below compares against this count.
    const int idle = IdleItems();
    first.gameObject().SetActive(false);
    EXPECT_FALSE(basket.Job()->IsClaimed());
    EXPECT_EQ(first.DirtySpot(), nullptr);
    EXPECT_EQ(IdleItems(), idle + 1) << "its carried towel went back to the pool";

    AssistantCleaner& second = Cleaner("second", 5, {0, 0, -12});
    ASSERT_TRUE(StepUntil([&] { return !basket.Provided(); }, 15));
    // Exactly the two towels the first cleaner had not taken, which shows that the released job
    // can be finished by another.
    EXPECT_EQ(Carried(second, kUsedTowel), 2);

    first.gameObject().SetActive(true);
    tw.Step();
    EXPECT_EQ(StateOf(first), kSearching) << "it starts over";
}

// No spot is placed, so the cleaner searches throughout. Sending it home again each frame would
// raise an arrival each time, and the count would climb far past 1 within the second.
TEST_F(Cleaners, ASearchingCleanerAtHomeLeavesItsMoverAlone) {
    AssistantCleaner& cleaner = Cleaner("cleaner", 2, {3, 0, -5});
    int arrivals = 0;
    cleaner.CharacterController()->DestinationReached.Subscribe([&] { ++arrivals; });
    tw.StepSeconds(1);
    EXPECT_EQ(StateOf(cleaner), kSearching);
    EXPECT_LE(arrivals, 1) << "home is sent once, not every frame";
    EXPECT_LT(glm::distance(cleaner.transform().position(), glm::vec3(3, 0, -5)), 0.2f);
}

}  // namespace
}  // namespace operations_test
