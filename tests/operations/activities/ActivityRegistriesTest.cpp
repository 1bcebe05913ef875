#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "tests/operations/activities/ActivitiesFixture.h"

using namespace operations_test;

namespace {

// Runs one queued action in its frame's update, after every room's (rooms come first).
class FrameScript : public engine::Behaviour {
public:
    std::function<void()> next;
    void Update() override {
        if (auto action = std::exchange(next, nullptr)) action();
    }
};

struct ActivityRegistries : ActivitiesWorld {
    ActivityRegistries() {
        engine::TypeRegistry::Instance().Add<FrameScript>("FrameScript");
        Build(R"([{"name": "Script", "components": [{"type": "FrameScript"}]}])");
        script = &Get<FrameScript>("Script");
    }
    // Runs `action` inside the next frame, after the rooms have updated.
    void InNextFrame(std::function<void()> action) {
        script->next = std::move(action);
        tw.Step();
        ASSERT_FALSE(script->next) << "the script did not run";
    }
    Room& ReadyRoom(const std::string& id) {
        Room& room = StandardRoom(id);
        Get<SupplyRequestSpot>(id + "Towels").FinishRequest();
        tw.Step();
        return room;
    }
    FrameScript* script;
};

TEST_F(ActivityRegistries, ActivitiesAreListedWhileEnabledOnALiveObject) {
    Room& room = StandardRoom("room");
    TableSpot& seat = StandardSeat("seat");
    struct Case {
        CustomerActivityBase* activity;
        std::function<std::size_t()> listed;
    };
    for (const Case& c : {Case{&room, [&] { return Rooms().Registered().size(); }},
                          Case{&seat, [&] { return Seats().Registered().size(); }}}) {
        const std::string name = c.activity->gameObject().name();
        EXPECT_EQ(c.listed(), 1u) << name;
        c.activity->SetEnabled(false);
        EXPECT_EQ(c.listed(), 0u) << name << " disabled";
        c.activity->SetEnabled(true);
        EXPECT_EQ(c.listed(), 1u) << name << " enabled again";
        c.activity->gameObject().SetActive(false);
        EXPECT_EQ(c.listed(), 0u) << name << " deactivated";
        c.activity->gameObject().SetActive(true);
        EXPECT_EQ(c.listed(), 1u) << name << " activated again";
    }
    EXPECT_EQ(Rooms().Registered().front(), &room);
    EXPECT_EQ(Seats().Registered().front(), &seat);
}

TEST_F(ActivityRegistries, AnActivityInASceneWithoutItsRegistryIsReported) {
    engine::Destroy(Object("Activities"));
    tw.Step();
    testing_support::LogCapture log;
    StandardRoom("room");
    StandardSeat("seat");
    EXPECT_TRUE(log.Contains("The scene has no RoomManager"));
    EXPECT_TRUE(log.Contains("The scene has no TableManager"));
    log.Clear();
    Object("room").SetActive(false);
    EXPECT_TRUE(log.errors().empty()) << "leaving is quiet";
}

// The guest leaves and, in the same frame, before the room's next update, a
// reception asks for a room: the room still counts as ready and clean then,
// but must not be handed out, or the next guest would walk into a dirty room.
TEST_F(ActivityRegistries, AGuestLeavingDoesNotFreeTheRoomBeforeItsMachineTurnsItDirty) {
    Room& room = ReadyRoom("room");
    Room* handed = nullptr;
    InNextFrame([&] { ASSERT_TRUE(Rooms().TryGetRoomForCustomer(handed)); });
    ASSERT_EQ(handed, &room);
    InNextFrame([&] { room.SetIsOccupied(true); });  // the guest walks in
    tw.Step();
    ASSERT_EQ(room.CurrentStateName(), "RoomOccupiedState");

    InNextFrame([&] {
        room.SetIsOccupied(false);  // the guest walks out
        ASSERT_EQ(room.CurrentStateName(), "RoomOccupiedState");
        ASSERT_TRUE(room.IsReady() && room.IsClean());
        Room* next = nullptr;
        EXPECT_FALSE(Rooms().TryGetRoomForCustomer(next));
        EXPECT_EQ(next, nullptr);
        std::vector<Room*> free{&room};
        EXPECT_FALSE(Rooms().HasRoomForCustomer(free));
        EXPECT_TRUE(free.empty());
    });
    tw.Step();  // the room's next update
    EXPECT_EQ(room.CurrentStateName(), "RoomDirtyState");
    EXPECT_FALSE(Rooms().HasRoomForCustomer());
}

TEST_F(ActivityRegistries, AHandedOutRoomIsReservedUntilItsMachineTakesTheGuestIn) {
    Room& first = ReadyRoom("first");
    Room& second = ReadyRoom("second");
    Room* a = nullptr;
    Room* b = nullptr;
    Room* c = &first;
    InNextFrame([&] {
        EXPECT_TRUE(Rooms().TryGetRoomForCustomer(a));
        EXPECT_TRUE(Rooms().TryGetRoomForCustomer(b));
        EXPECT_FALSE(Rooms().TryGetRoomForCustomer(c)) << "both rooms are promised";
    });
    EXPECT_NE(a, b);
    EXPECT_EQ(c, nullptr);
    tw.Step(5);
    EXPECT_TRUE(first.IsReserved() && second.IsReserved()) << "a reservation outlasts frames while its guest walks there";
    EXPECT_FALSE(Rooms().HasRoomForCustomer());

    a->SetIsOccupied(true);
    tw.Step();
    EXPECT_FALSE(a->IsReserved());
    EXPECT_TRUE(b->IsReserved());
}

TEST_F(ActivityRegistries, SeatsAreHandedOutOnlyWhileReadyAndUnoccupied) {
    TableSpot& seat = StandardSeat("seat");
    TableSpot* got = nullptr;
    ASSERT_TRUE(Seats().TryGetSeat(got));
    EXPECT_EQ(got, &seat);
    seat.SetIsOccupied(true);  // the queue marks the seat it assigns
    EXPECT_FALSE(Seats().HasSeatForCustomer());
    EXPECT_FALSE(Seats().TryGetSeat(got));
    EXPECT_EQ(got, nullptr);
}

// A step of a cycle and whether the registry has a free activity after it:
// what it does, the frames that then pass, the answer.
struct AnswerRow {
    const char* what;
    std::function<void()> action;
    int frames;
    bool free;
};

// The registry keeps its answer between frames: asked after every step of a
// seat's cycle and of the list, it must answer as a look at every seat would.
TEST_F(ActivityRegistries, TheFreeSeatAnswerFollowsEverySeatAndListChange) {
    TableSpot& seat = StandardSeat("seat");
    const AnswerRow rows[] = {
        {"a new seat", {}, 0, true},
        {"seated", [&] { seat.SetIsOccupied(true); }, 0, false},
        {"its machine takes the customer", {}, 1, false},
        {"customer left", [&] { seat.SetIsOccupied(false); }, 0, false},
        {"turned dirty", {}, 1, false},
        // Clean again at once, free only once the machine is back in its ready state.
        {"plate carried away", [&] { Empty("seatPlate"); }, 0, false},
        {"ready again", {}, 1, true},
        {"disabled", [&] { seat.SetEnabled(false); }, 0, false},
        {"enabled again", [&] { seat.SetEnabled(true); }, 0, true},
        {"seated again", [&] { seat.SetIsOccupied(true); }, 1, false},
        {"a second seat", [&] { StandardSeat("other"); }, 0, true},
        {"the second seat's object switched off", [&] { Object("other").SetActive(false); }, 0, false},
    };
    for (const AnswerRow& row : rows) {
        if (row.action) row.action();
        tw.Step(row.frames);
        EXPECT_EQ(Seats().HasSeatForCustomer(), row.free) << row.what;
    }
}

// As the seats': asked after every step of a room's cycle, its reservation
// and the list, the kept answer must be what a look at every room would say.
TEST_F(ActivityRegistries, TheFreeRoomAnswerFollowsEveryRoomReservationAndListChange) {
    Room& room = StandardRoom("room");
    const AnswerRow rows[] = {
        {"a new room waiting for towels", {}, 0, false},
        {"towels delivered", [&] { Get<SupplyRequestSpot>("roomTowels").FinishRequest(); }, 0, false},
        {"its machine makes it ready", {}, 1, true},
        {"reserved", [&] { room.Reserve(); }, 0, false},
        {"reservation released", [&] { room.ReleaseReservation(); }, 0, true},
        {"reserved again", [&] { room.Reserve(); }, 1, false},
        {"the guest walks in", [&] { room.SetIsOccupied(true); }, 1, false},
        {"the guest walks out", [&] { room.SetIsOccupied(false); }, 0, false},
        {"turned dirty", {}, 1, false},
        {"used towels carried away", [&] { Empty("roomBed"); }, 1, false},
        {"towels delivered again", [&] { Get<SupplyRequestSpot>("roomTowels").FinishRequest(); }, 1, true},
        {"disabled", [&] { room.SetEnabled(false); }, 0, false},
        {"enabled again", [&] { room.SetEnabled(true); }, 0, true},
        {"reserved by the reception", [&] { Room* handed = nullptr; Rooms().TryGetRoomForCustomer(handed); }, 0, false},
        {"a second room, ready", [&] { ReadyRoom("other"); }, 0, true},
        {"the second room's object switched off", [&] { Object("other").SetActive(false); }, 0, false},
    };
    for (const AnswerRow& row : rows) {
        if (row.action) row.action();
        tw.Step(row.frames);
        EXPECT_EQ(Rooms().HasRoomForCustomer(), row.free) << row.what;
        std::vector<Room*> free;
        EXPECT_EQ(Rooms().HasRoomForCustomer(free), row.free) << row.what << " (every room looked at)";
    }
}

}  // namespace
