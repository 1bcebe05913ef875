/*
 * Plays whole customer visits through the small hotel, from the queue to the exit, and checks the
 * states passed, the money paid and the rooms, seats and plates used. Customers walk and pay on
 * their own while the tests step time, so most checks wait for a condition with a time limit and
 * then look at the shared boards, queues and piles. Several tests hold one thing back, such as a
 * free room, food or a seat, and supply it later to see that the waiting customer goes on. Others
 * cover the spawner's limit, a customer that cannot act and customers destroyed midway.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/operations/customers/HotelFixture.h"

using namespace operations_test;

namespace {

// `left` counts how often the hotel line reports a customer leaving, which is separate from the
// customer object being destroyed.
struct CustomerLife : HotelWorld {
    int left = 0;
    CustomerLife() { HotelLine().OnCustomerLeft().Subscribe([this] { ++left; }); }

    // The customer's states in the order it went through them, until it is gone or `seconds` pass.
    std::vector<std::string> Follow(Customer& customer, double seconds) {
        // The reference turns false once the customer is destroyed, which ends the loop before a
        // dead object is read.
        engine::Ref<Customer> alive(&customer);
        std::vector<std::string> states;
        for (int frames = static_cast<int>(seconds * 60); frames > 0 && alive; --frames) {
            const std::string state = alive->CurrentStateName();
            // Frames without a state are skipped and repeats collapse, so the list holds changes
            // of state rather than one entry per frame.
            if (!state.empty() && (states.empty() || states.back() != state)) states.push_back(state);
            tw.Step();
        }
        return states;
    }
};

// The longest path: one room, one seat and a separate pile for the table, so that reception money
// and table money can be told apart.
TEST_F(CustomerLife, ACustomerQueuesPaysStaysEatsPaysAtTheTableAndLeaves) {
    Room& room = ReadyRoomAt("room", {8, 0, -8});
    engine::GameObject& tablePile = Build("[" + MoneyPileJson("tablePile", "[-14, 0, -8]") + "]");
    TableSpot& seat = SeatAt("seat", {-12, 0, -8}, *tablePile.GetComponent<MultiColumnResourceStack>());
    Customer& customer = MakeCustomer("guest", "[6, 0, 10]", R"(, "_stayTimeInRoom": 1, "_stayTimeAtTable": 1)");

    ASSERT_TRUE(StepUntil([&] { return HotelLine().CurrentActorReached(); }, 10));
    EXPECT_LT(glm::distance(customer.transform().position(), glm::vec3(0, 0, 0)), 0.3f) << "at the front slot";
    // Reaching the front slot comes before the turn is done, so the facing is checked a little
    // later.
    tw.StepSeconds(0.3);
    // A dot product above 0.99 allows about 8 degrees off the -z direction, the side on which the
    // reception zone lies.
    EXPECT_GT(glm::dot(customer.transform().forward(), glm::vec3(0, 0, -1)), 0.99f) << "turned to face the reception";

    const std::vector<std::string> states = Follow(customer, 60);
    // The whole list is compared, so a skipped state, an extra one or a wrong order fails the
    // test.
    EXPECT_EQ(states, (std::vector<std::string>{"CustomerHotelEnterState", "CustomerRoomState", "CustomerRestaurantEnterState",
                                                "CustomerTableState", "CustomerExitState"}));
    tw.Step();
    EXPECT_EQ(tw.world().FindGameObject("guest"), nullptr) << "destroyed at the exit";
    EXPECT_EQ(Worth(ReceptionPile()), 20);
    EXPECT_EQ(Worth(*tablePile.GetComponent<MultiColumnResourceStack>()), 20) << "the table money lands in the table's pile";
    EXPECT_EQ(left, 1);
    EXPECT_EQ(wrongZoneAdvances, 0) << "the zone waited for the customer to be armed";
    EXPECT_FALSE(room.IsFree()) << "the room turned dirty after its guest";
    EXPECT_FALSE(seat.IsFree()) << "the seat turned dirty after its guest";
    // The fixture's counter starts with 5 plates.
    EXPECT_EQ(Get<SupplyDispenser>("counter").CurrentAmount(), 4) << "one plate taken from the counter";
}

// Covers both guards against acting without a room: the zone makes no progress, and a direct call
// to the reception changes nothing.
TEST_F(CustomerLife, WithoutAFreeRoomTheFrontCustomerWaitsArmedAndTheZoneNeverCompletesInVain) {
    Room& room = StandardRoom("room");  // still waiting for its towels
    room.transform().SetPosition({8, 0, -8});
    int completions = 0;
    Zone().OnCompleted().Subscribe([&] { ++completions; });
    Customer& first = MakeCustomer("first", "[6, 0, 10]");
    MakeCustomer("second", "[-6, 0, 10]");

    // The first customer has about 11.7 units to walk at 8 a second, so 4 seconds leave ample time
    // to arrive and be armed.
    tw.StepSeconds(4);
    ASSERT_TRUE(Reception().CustomerAction) << "the front customer is armed";
    EXPECT_EQ(Zone().Progress(), 0.0f) << "no progress while no room is free";

    // A completion in the frame the last room went: the customer does not act, stays armed and is not counted out.
    Reception().MakeCustomerAct();
    // The action has to survive the call in vain; if it were used up, the customer would stand at
    // the front with nothing left to trigger.
    EXPECT_TRUE(Reception().CustomerAction);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(first.PaidInReception());
    EXPECT_EQ(first.CurrentStateName(), "CustomerHotelEnterState");

    // Closing the towel request is what makes the room free, and the zone can then start to fill.
    Get<SupplyRequestSpot>("roomTowels").FinishRequest();
    tw.StepSeconds(3);
    EXPECT_TRUE(first.PaidInReception());
    EXPECT_EQ(first.CurrentStateName(), "CustomerRoomState");
    EXPECT_EQ(first.GetRoom(), &room);
    EXPECT_EQ(wrongZoneAdvances, 0);
    // The second customer moves up but finds the single room taken, so the count stays at one.
    EXPECT_EQ(left, 1);
    // The direct call above bypassed the zone and is not part of this count.
    EXPECT_EQ(completions, 1) << "one completion, one paying customer";
    EXPECT_EQ(Worth(ReceptionPile()), 20);
}

// The two needs are met one after the other, food first and then a seat, to show that the customer
// checks again later instead of giving up after its first try.
TEST_F(CustomerLife, TheRestaurantFrontCustomerWaitsForFoodAndASeatInsteadOfStalling) {
    ReadyRoomAt("room", {8, 0, -8});
    Get<SupplyDispenser>("counter").SetCurrentAmount(0);
    Customer& customer = MakeCustomer("guest", "[6, 0, 10]", R"(, "_stayTimeInRoom": 0.5)");
    ASSERT_TRUE(StepUntil([&] { return RestaurantLine().CurrentActorReached(); }, 30));
    tw.StepSeconds(2);
    EXPECT_EQ(customer.CurrentStateName(), "CustomerRestaurantEnterState");
    EXPECT_FALSE(customer.Stack()->HasObject());

    Get<SupplyDispenser>("counter").AddSupply(2);
    tw.StepSeconds(2);
    EXPECT_EQ(customer.CurrentStateName(), "CustomerRestaurantEnterState") << "no seat yet";
    // Both plates must still be there: taking one before a seat is known would leave the customer
    // holding food with nowhere to go.
    EXPECT_EQ(Get<SupplyDispenser>("counter").CurrentAmount(), 2) << "no plate taken without a seat";

    engine::GameObject& tablePile = Build("[" + MoneyPileJson("tablePile", "[-14, 0, -8]") + "]");
    SeatAt("seat", {-12, 0, -8}, *tablePile.GetComponent<MultiColumnResourceStack>());
    ASSERT_TRUE(StepUntil([&] { return customer.CurrentStateName() == "CustomerTableState"; }, 10));
    // Of the two plates added, one went with the customer to the table.
    EXPECT_EQ(Get<SupplyDispenser>("counter").CurrentAmount(), 1);
}

// Uses a line of its own and raises its leaving event by hand, so the spawner's timing is tested
// without customers that walk or pay.
TEST_F(CustomerLife, TheSpawnerKeepsAtMostFourNotYetPayingAndResumesWhenOneStartsPaying) {
    testing_support::LogCapture quiet;  // the bare line has no path and no reception
    AddTemplate("templates/stand-in.json", R"({"name": "Stand-in"})");
    engine::GameObject& spawnerObject = Build(R"([{"id": "spawnLine", "name": "Spawn Line", "components": [
        {"type": "CustomerQueueHotel"}, {"type": "CustomerSpawner", "fields": {
          "_customerTemplate": {"template": "templates/stand-in.json"}, "_spawnPosition": {"ref": "spawnPoint"}}}],
        "children": [{"id": "spawnPoint", "name": "Spawn Point"}]}])");
    engine::Transform& spawnPoint = Object("Spawn Point").transform();
    auto& line = *spawnerObject.GetComponent<CustomerQueueHotel>();
    // Spawned objects are counted as children of the spawn point. Nothing here destroys them, so
    // the number is the total so far and does not fall when one leaves.
    auto spawned = [&] { return static_cast<int>(spawnPoint.children().size()); };
    // One row raises the leaving event `leaving` times, lets `seconds` pass and then expects
    // `spawned` objects in total. Rows build on each other: the first two end at 0.45 s and 0.55
    // s, either side of the first spawn at 0.5 s.
    struct Step {
        double seconds;
        int leaving;
        int spawned;
    };
    // 0.5 s apart; full at 4 with the timer standing still; one leaving lets one more come 0.5 s later.
    const std::vector<Step> steps = {{0.45, 0, 0}, {0.1, 0, 1}, {1.5, 0, 4}, {3, 0, 4}, {0.45, 1, 4}, {0.1, 0, 5}, {2, 0, 5},
                                     {0.3, 2, 5}, {0.3, 0, 6}, {0.5, 0, 7}, {1, 0, 7}};
    for (const Step& s : steps) {
        // Raised before time passes, so the new places count from the start of the row. Two
        // leaving at once still give two spawns 0.5 s apart: 5 after 0.3 s, 6 after 0.6 s and 7
        // after 1.1 s.
        for (int i = 0; i < s.leaving; ++i) line.OnCustomerLeft().Raise();
        tw.StepSeconds(s.seconds);
        EXPECT_EQ(spawned(), s.spawned) << "after " << s.seconds << " s more";
    }
}

}  // namespace

namespace {

// The room is free on purpose, so the missing section is the one thing that keeps this customer
// from being served.
TEST_F(CustomerLife, ACustomerWithoutASectionIsReportedAndTakesNoRoom) {
    Room& room = ReadyRoomAt("room", {8, 0, -8});
    testing_support::LogCapture log;
    Customer& customer = MakeCustomer("lost", "[6, 0, 10]", R"(, "_hotelSection": -1)");
    tw.StepSeconds(5);
    EXPECT_TRUE(log.Contains("Section Not Specified"));
    EXPECT_FALSE(customer.PaidInReception());
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(room.IsFree()) << "no room is handed to a customer that cannot act";
}

}  // namespace

namespace {

// A customer destroyed on the way gives back what was held in its name, so
// the next guest is handed the room or the seat instead of waiting forever.
TEST_F(CustomerLife, ACustomerGoneEarlyGivesBackItsRoomAndItsSeat) {
    // The cases share one room and one seat, so whatever an earlier guest fails to give back also
    // blocks the later ones.
    Room& room = ReadyRoomAt("room", {8, 0, -8});
    engine::GameObject& tablePile = Build("[" + MoneyPileJson("tablePile", "[-14, 0, -8]") + "]");
    TableSpot& seat = SeatAt("seat", {-12, 0, -8}, *tablePile.GetComponent<MultiColumnResourceStack>());
    // The room belongs to the customer while it is still in the hotel state, before it has walked
    // there.
    auto roomHeld = [&](Customer& c) { return c.GetRoom() == &room && c.CurrentStateName() == "CustomerHotelEnterState"; };
    auto inRoom = [&](Customer& c) { return c.CurrentStateName() == "CustomerRoomState" && room.IsOccupied(); };
    // The seat counts as occupied from the moment it is handed out, while the customer is still on
    // its way to the table.
    auto seatHeld = [&](Customer& c) { return c.CurrentStateName() == "CustomerRestaurantEnterState" && seat.IsOccupied(); };

    struct Case {
        const char* when;
        std::function<bool(Customer&)> reached;
    };
    const std::vector<Case> cases = {{"handed the room", roomHeld}, {"in the room", inRoom}, {"handed the seat", seatHeld}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Customer& customer = MakeCustomer(std::string("guest ") + c.when, "[6, 0, 10]", R"(, "_stayTimeInRoom": 1)");
        ASSERT_TRUE(StepUntil([&] { return c.reached(customer); }, 60));
        // The step after the destruction lets the hand-back take effect before the room and the
        // seat are checked.
        engine::Destroy(customer.gameObject());
        tw.Step();
        EXPECT_FALSE(room.IsReserved());
        EXPECT_FALSE(room.IsOccupied());
        EXPECT_FALSE(seat.IsOccupied());
        // Whatever turned dirty is made ready again for the next case.
        ASSERT_TRUE(StepUntil([&] {
            // The cleaning sits inside the condition and is repeated before each frame, so a spot
            // that turns dirty a little later is handled too.
            Empty("roomBed");
            Empty("seatPlate");
            auto& towels = Get<SupplyRequestSpot>("roomTowels");
            // The request is finished only while it is open; a guest that never reached the room
            // may have left the towels as they were.
            if (!towels.RequestFullfilled()) towels.FinishRequest();
            return room.IsFree() && seat.IsFree();
        }, 30));
    }
}

}  // namespace
