#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "tests/operations/assistants/AssistantsFixture.h"

namespace operations_test {
namespace {

const std::string kSearching = "AssistantPreparer_SearchingState";
const std::string kCollecting = "AssistantPreparer_CollectingState";
const std::string kPreparing = "AssistantPreparer_PreparingState";

struct Preparers : AssistantsWorld {
    SupplyDispenser& Shelf(int amount, const glm::vec3& at = {-6, 0, 6}) {
        Place(DispenserJson("shelf", kTowel, 10, amount), at);
        return Get<SupplyDispenser>("shelf");
    }
    // A room's request of `amount` towels (or other items) that keeps what it is given.
    SupplyRequestSpot& Room(const std::string& id, int amount, const glm::vec3& at = {6, 0, 2},
                            const SupplySpecification& kind = kTowel) {
        Place(RequestJson(id, kind, amount, 0), at);
        return Get<SupplyRequestSpot>(id);
    }
    // A preparer at its home and the room's request up after its first frame.
    AssistantPreparer& Hire(int capacity, SupplyRequestSpot& room) {
        AssistantPreparer& preparer = Preparer("preparer", capacity);
        tw.Step();
        room.Request();
        return preparer;
    }
};

TEST_F(Preparers, FetchesFromTheDispenserAndFulfilsTheRequest) {
    auto& shelf = Shelf(5);
    auto& room = Room("room", 1);
    AssistantPreparer& preparer = Hire(3, room);

    StateLog log{&preparer};
    ASSERT_TRUE(StepUntil([&] { return room.RequestFullfilled(); }, 20, {&log}));
    EXPECT_EQ(shelf.CurrentAmount(), 4);
    EXPECT_EQ(room.Pile()->ObjectCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return StateOf(preparer) == kSearching; }, 1, {&log}));
    EXPECT_EQ(log.states, (std::vector<std::string>{kSearching, kCollecting, kPreparing, kSearching}));
    EXPECT_EQ(preparer.SupplyRequestSpot(), nullptr);
    EXPECT_TRUE(preparer.IsStackEmpty());
    EXPECT_TRUE(logs.errors().empty()) << logs.errors().front();
}

// Each trip brings what one pile holds; coming back short it lets the
// request go, so it (or anyone) can take it up again.
TEST_F(Preparers, ARequestLargerThanOneTripIsTakenUpAgainUntilFulfilled) {
    auto& shelf = Shelf(5);
    auto& room = Room("room", 2);
    AssistantPreparer& preparer = Hire(1, room);

    StateLog log{&preparer};
    ASSERT_TRUE(StepUntil([&] { return room.RequestFullfilled(); }, 30, {&log}));
    log.states.resize(6);
    EXPECT_EQ(log.states, (std::vector<std::string>{kSearching, kCollecting, kPreparing, kSearching, kCollecting, kPreparing}));
    EXPECT_EQ(shelf.CurrentAmount(), 3);
}

// Fulfilled by someone else just as the preparer got its towel: it keeps
// the towel, goes back to searching, and takes it straight to the next request.
TEST_F(Preparers, ARequestFulfilledBySomeoneElseIsLetGoAndTheItemKeptForTheNext) {
    auto& shelf = Shelf(5);
    auto& room = Room("room", 1);
    auto& suite = Room("suite", 1, {6, 0, -4});
    AssistantPreparer& preparer = Hire(3, room);
    ASSERT_TRUE(StepUntil([&] { return preparer.HoldsRequestedKind(); }, 20));
    room.FinishRequest();

    tw.Step(2);
    EXPECT_EQ(StateOf(preparer), kSearching);
    EXPECT_EQ(preparer.SupplyRequestSpot(), nullptr);
    EXPECT_EQ(Carried(preparer, kTowel), 1);

    StateLog log{&preparer};
    suite.Request();
    ASSERT_TRUE(StepUntil([&] { return suite.RequestFullfilled(); }, 20, {&log}));
    log.states.resize(3);
    EXPECT_EQ(shelf.CurrentAmount(), 4) << "no second visit to the shelf";
    EXPECT_EQ(log.states, (std::vector<std::string>{kSearching, kCollecting, kPreparing}));
}

// Fulfilled by someone else while it walks to the shelf: it does not carry
// a towel to a room that no longer asks.
TEST_F(Preparers, ARequestFulfilledBeforeTheFetchSendsItBackToSearching) {
    auto& shelf = Shelf(5);
    auto& room = Room("room", 1);
    AssistantPreparer& preparer = Hire(3, room);
    ASSERT_TRUE(StepUntil([&] { return StateOf(preparer) == kCollecting; }, 2));
    room.FinishRequest();
    tw.Step(2);
    EXPECT_EQ(StateOf(preparer), kSearching);
    tw.StepSeconds(5);
    EXPECT_EQ(shelf.CurrentAmount(), 5);
    EXPECT_TRUE(preparer.IsStackEmpty());
}

TEST_F(Preparers, ADisabledPreparerReleasesItsClaim) {
    Shelf(5);
    auto& room = Room("room", 1);
    AssistantPreparer& preparer = Hire(3, room);
    ASSERT_TRUE(StepUntil([&] { return StateOf(preparer) == kCollecting; }, 2));
    ASSERT_EQ(room.RequestJob()->AssistantPreparer.get(), &preparer);
    preparer.gameObject().SetActive(false);
    EXPECT_FALSE(room.RequestJob()->IsClaimed());
    preparer.gameObject().SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return room.RequestFullfilled(); }, 20)) << "it takes the job up again";
}

// Its pile full of plates left over, it could never fetch a towel: it
// leaves the request to a preparer with room, and takes a plate request itself.
TEST_F(Preparers, APileFullOfAnotherKindLeavesTheRequestToOthers) {
    Shelf(5);
    auto& room = Room("room", 1);
    auto& table = Room("table", 1, {-6, 0, -2}, kFoodPlate);
    AssistantPreparer& full = Preparer("full", 1);
    full.Staff()->RegisterSpecification(kFoodPlate);
    Give(*full.Staff(), kFoodPlate);
    tw.Step();
    room.Request();
    tw.Step(3);
    EXPECT_FALSE(room.RequestJob()->IsClaimed());

    Preparer("free", 1, {3, 0, -10});
    ASSERT_TRUE(StepUntil([&] { return room.RequestFullfilled(); }, 20));
    EXPECT_EQ(Carried(full, kFoodPlate), 1);
    table.Request();
    ASSERT_TRUE(StepUntil([&] { return table.RequestFullfilled(); }, 20));
    EXPECT_TRUE(full.IsStackEmpty());
}

TEST_F(Preparers, WithoutADispenserOfTheKindItWaitsWhereItStands) {
    auto& room = Room("room", 1);
    AssistantPreparer& preparer = Hire(3, room);
    tw.StepSeconds(2);
    EXPECT_EQ(StateOf(preparer), kCollecting);
    // A shelf that comes later is found.
    auto& shelf = Shelf(5);
    ASSERT_TRUE(StepUntil([&] { return room.RequestFullfilled(); }, 20));
    EXPECT_EQ(shelf.CurrentAmount(), 4);
}

}  // namespace
}  // namespace operations_test
