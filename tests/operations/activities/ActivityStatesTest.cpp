/*
 * Drives rooms and seats through their life cycles and checks the named state, the flags and the
 * number of open jobs after each step. An action such as seating a guest changes some flags at
 * once, while the state changes only when a frame runs, so the tables separate what happens from
 * how many frames follow. The later tests cover what holds a room back in one state: unfulfilled
 * requests, no requests at all, or dirty spots that still hold something.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/operations/activities/ActivitiesFixture.h"

using namespace operations_test;

namespace {

// One step of an activity's life: what happens, how many frames then run,
// and how the activity and the job boards stand afterwards.
struct Row {
    const char* what;
    std::function<void()> action;
    // With 0 frames the row is checked right after its action, before the activity's machine has
    // had an update.
    int frames;
    Flags expected;
    // Totals for the whole board, not for this activity alone, so a scene played through rows
    // should hold no other spots with jobs.
    int requestJobs, dirtyJobs;
};

struct ActivityStates : ActivitiesWorld {
    // Rows share one activity and build on each other: each starts from the state the previous one
    // left. A mismatch does not stop the run, so the first failing row is the one to look at.
    void Play(CustomerActivityBase& activity, const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            if (row.action) row.action();
            tw.Step(row.frames);
            EXPECT_EQ(FlagsOf(activity), row.expected) << row.what;
            EXPECT_EQ(SupplyRequestManager::Board()->Registered().size(), static_cast<size_t>(row.requestJobs)) << row.what;
            EXPECT_EQ(DirtySpotsManager::Board()->Registered().size(), static_cast<size_t>(row.dirtyJobs)) << row.what;
        }
    }
};

// A room stays ready while occupied and dirty; only the return to unready drops that flag. Free is
// therefore not simply ready and unoccupied, as the "guest out" row shows.
TEST_F(ActivityStates, RoomCyclesUnreadyReadyOccupiedDirty) {
    Room& room = StandardRoom("room");
    auto fulfil = [&] { Get<SupplyRequestSpot>("roomTowels").FinishRequest(); };
    Play(room, {
        {"a new room asks for towels", {}, 0, {"RoomUnreadyState", false, false, true, false}, 1, 0},
        {"towels delivered", fulfil, 1, {"RoomReadyState", true, false, true, true}, 0, 0},
        {"guest in", [&] { room.SetIsOccupied(true); }, 1, {"RoomOccupiedState", true, true, true, false}, 0, 0},
        // Ready and clean, but the machine has not turned it dirty yet.
        {"guest out", [&] { room.SetIsOccupied(false); }, 0, {"RoomOccupiedState", true, false, true, false}, 0, 0},
        {"next frame", {}, 1, {"RoomDirtyState", true, false, false, false}, 0, 1},
        {"used towel carried away", [&] { Empty("roomBed"); }, 1, {"RoomUnreadyState", false, false, true, false}, 1, 0},
        {"towels delivered again", fulfil, 1, {"RoomReadyState", true, false, true, true}, 0, 0},
    });
}

// Unlike a room, a seat stops being ready once its machine takes the customer. With no request
// spot among its children it goes from dirty straight back to ready.
TEST_F(ActivityStates, SeatCyclesReadyOccupiedDirty) {
    TableSpot& seat = StandardSeat("seat");
    Play(seat, {
        {"a new seat is free", {}, 0, {"TableSpotReadyState", true, false, true, true}, 0, 0},
        {"seated", [&] { seat.SetIsOccupied(true); }, 1, {"TableSpotOccupiedState", false, true, true, false}, 0, 0},
        {"customer left", [&] { seat.SetIsOccupied(false); }, 0, {"TableSpotOccupiedState", false, false, true, false}, 0, 0},
        {"next frame", {}, 1, {"TableSpotDirtyState", false, false, false, false}, 0, 1},
        {"plate carried away", [&] { Empty("seatPlate"); }, 1, {"TableSpotReadyState", true, false, true, true}, 0, 0},
    });
}

TEST_F(ActivityStates, RoomIsReadyOnlyOnceEveryRequestIsFulfilledInEitherOrder) {
    const std::vector<std::pair<std::string, std::string>> orders = {{"Sheets", "Towels"}, {"Towels", "Sheets"}};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // The room of the first round stays in the scene, so each round needs ids of its own.
        const std::string id = "room" + std::to_string(i);
        Build("[" + ActivityJson(id, "Room", {RequestJson(id + "Towels", kTowel, 1, 0), RequestJson(id + "Sheets", kTowel, 2, 0)}) + "]");
        tw.Step();
        auto& room = Get<Room>(id);
        Get<SupplyRequestSpot>(id + orders[i].first).FinishRequest();
        // Several frames rather than one, to show that the room keeps waiting and is not merely a
        // frame late.
        tw.Step(3);
        EXPECT_EQ(room.CurrentStateName(), "RoomUnreadyState") << orders[i].first << " alone";
        EXPECT_FALSE(room.IsReady());
        Get<SupplyRequestSpot>(id + orders[i].second).FinishRequest();
        tw.Step();
        EXPECT_EQ(room.CurrentStateName(), "RoomReadyState") << orders[i].first << " then " << orders[i].second;
    }
}

// Having no requests does not count as having them all fulfilled: after 30 frames the room is
// clean and unoccupied, yet still not on offer.
TEST_F(ActivityStates, RoomWithoutRequestSpotsNeverTurnsReady) {
    Build("[" + ActivityJson("bare", "Room", {}) + "]");
    tw.Step(30);
    EXPECT_EQ(FlagsOf(Get<Room>("bare")), (Flags{"RoomUnreadyState", false, false, true, false}));
    EXPECT_FALSE(Rooms().HasRoomForCustomer());
}

TEST_F(ActivityStates, TurningDirtyClearsTheDeliveredTowelsThenResetsDirtySpotsInOrderAndWaitsForAll) {
    Build("[" + ActivityJson("room", "Room", {RequestJson("towels", kTowel, 1, 0), ProvidingJson("bedA", kUsedTowel, 1),
                                              ProvidingJson("bedB", kUsedTowel, 2)}) + "]");
    tw.Step();
    auto& room = Get<Room>("room");
    std::vector<std::string> order;
    room.OnGarbageShouldClear().Subscribe([&] { order.push_back("clear"); });
    // `bed` is captured by value because the callbacks run long after the loop variable is gone;
    // `order` outlives them and is shared by reference.
    for (const char* bed : {"bedA", "bedB"}) Get<SupplyProvidingSpot>(bed).OnActivate().Subscribe([&order, bed] { order.push_back(bed); });

    // A towel delivered by a carrier, so there is something to clear.
    auto& towels = Get<SupplyRequestSpot>("towels");
    Give(Carrier(), kTowel);
    towels.ReceiveSupply(Carrier());
    tw.Step();
    room.SetIsOccupied(true);
    tw.Step();
    room.SetIsOccupied(false);
    tw.Step();
    ASSERT_EQ(room.CurrentStateName(), "RoomDirtyState");
    // Clearing has to come first, and the beds follow in the order of the room's children.
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "bedA", "bedB"}));
    EXPECT_EQ(towels.Pile()->ObjectCount(), 0);
    EXPECT_EQ(Get<SupplyProvidingSpot>("bedA").Pile()->ObjectCount(), 1);
    EXPECT_EQ(Get<SupplyProvidingSpot>("bedB").Pile()->ObjectCount(), 2);

    // The bed that was reset last is emptied first, so a room that watched only its last spot
    // would fail here.
    Empty("bedB");
    tw.Step(3);
    EXPECT_EQ(room.CurrentStateName(), "RoomDirtyState") << "bedA still holds its towel";
    Empty("bedA");
    tw.Step();
    // Unready rather than ready, because the delivered towel was cleared and the request must be
    // fulfilled anew.
    EXPECT_EQ(room.CurrentStateName(), "RoomUnreadyState");
}

}  // namespace
