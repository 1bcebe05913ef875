/*
 * Builds a complete little hotel from JSON and gives tests short ways to add rooms, seats and
 * customers to it. Customers queue from the front slot at the origin, the reception zone fills
 * without staff and its response makes the front customer act, and money goes to the pile that the
 * reception or the seat names. Parts refer to each other by id, so the ids inside the JSON strings
 * and the names used by the lookup methods have to stay in step. While any test runs, a subscriber
 * counts zone progress made at a wrong moment, and tests check that count at their end.
 */
#pragma once
// A small hotel on a flat nav mesh: the hotel line with its reception (a
// work zone that fills by itself) and money pile, the restaurant line with a
// food counter and a food stand, the customers' exit, the money pool, and
// builders of rooms, seats and customers.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "operations/customers/Customer.h"
#include "operations/customers/CustomerSpawner.h"
#include "operations/queues/CustomerQueues.h"
#include "operations/queues/Receptions.h"
#include "operations/spots/SupplyDispenser.h"
#include "player/resources/Resource.h"
#include "tests/operations/activities/ActivitiesFixture.h"

namespace operations_test {

// A customer walking at 8 units a second with its carried pile; `fields` go to its Customer.
inline std::string CustomerJson(const std::string& id, const std::string& at = "[0, 0, 0]", const std::string& fields = "") {
    // `fields` is pasted straight after the last Customer field, so it has to be empty or start
    // with a comma, as in `, "_stayTimeInRoom": 1`. The two children take their ids from the
    // customer's id, which keeps several customers in one world apart. The nav agent does not
    // rotate the body, so turning is left to the customer's own components.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + at + R"(, "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 8, "acceleration": 60, "stoppingDistance": 0.1, "radius": 0.3,
          "height": 1.8, "updateRotation": false}},
        {"type": "CharacterControllerDestination", "fields": {"_agent": {"ref": ")" + id +
           R"("}, "_baseMoveSpeed": {"_useValue": true, "_value": 8}}},
        {"type": "CustomerQueueMember", "fields": {"_characterController": {"ref": ")" + id + R"("}, "_customer": {"ref": ")" + id +
           R"("}}},
        {"type": "Customer", "fields": {"_characterController": {"ref": ")" + id + R"("}, "_queueMember": {"ref": ")" + id +
           R"("}, "_moneyDropPosition": {"ref": ")" + id + R"(Drop"}, "_stack": {"ref": ")" + id + R"(Carried"})" + fields + R"(}}],
        "children": [{"id": ")" + id + R"(Drop", "name": "Drop", "position": [0, 1, 0]},
                     {"id": ")" + id + R"(Carried", "name": "Carried", "position": [0, 1, 0], "components": [)" +
           PileComponent() + "]}]}";
}

// Nine columns in a 3 by 3 grid and 27 visible objects come to three full layers. The short travel
// time of 0.1 s keeps coins from holding up the tests.
inline std::string MoneyPileJson(const std::string& id, const std::string& at) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + at + R"(, "components": [
        {"type": "MultiColumnResourceStack", "fields": {"_xRows": 3, "_zRows": 3, "_visibleCapacity": 27,
          "_receiveAnimationSettings": {"TravelType": 0, "Duration": 0.1, "RotationDuration": 0.1}}}]})";
}

struct HotelWorld : ActivitiesWorld {
    HotelWorld() {
        // The coin asset and the templates are registered before the first Build, because the
        // descriptions below refer to them by path.
        auto coins = std::make_unique<Resource>();
        coins->SetName("Coins");
        assets.assets["assets/coins.json"] = std::move(coins);
        AddTemplate("templates/coin.json", R"({"name": "Coin", "components": [{"type": "ResourceObject"}]})");
        AddTemplate("templates/customer.json", CustomerJson("customer"));
        // The ground, the money pools and the registries are built before the reception and the
        // lines that work with them.
        Build(R"([{"name": "Ground", "components": [{"type": "NavMeshSource", "fields": {"shape": 1, "size": [60, 1, 60]}},
                                                  {"type": "NavMeshSurface"}]},
            {"name": "Money", "position": [0, -50, 0], "components": [
              {"type": "ResourceObjectPool", "fields": {"_pooledObject": {"template": "templates/coin.json"},
                "_keys": [{"asset": "assets/coins.json"}]}},
              {"type": "MoneyObjectPool", "fields": {"_moneyResource": {"asset": "assets/coins.json"}}}]},
            {"name": "Registries", "components": [{"type": "QueueManager"},
              {"type": "CustomerManager", "fields": {"_exitPoint": {"ref": "exit"}}}]},
            {"id": "exit", "name": "Exit", "position": [20, 0, 0]}])");
        // The zone's response names its target as "id/Component" and a method by string, so
        // renaming ReceptionHotel or MakeCustomerAct means changing it here as well.
        Build("[" + MoneyPileJson("receptionPile", "[3, 0, -3]") + R"(,
            {"id": "zone", "name": "Reception Zone", "position": [0, 0, -2], "components": [{"type": "ActionPoint", "fields": {
              "_actionInterval": 0.5, "_withoutStaff": true, "_response": [{"target": "reception/ReceptionHotel", "method": "MakeCustomerAct"}]}}]},
            {"id": "reception", "name": "Reception", "components": [{"type": "ReceptionHotel", "fields": {
              "_customerQueue": {"ref": "hotelLine"}, "_moneyStack": {"ref": "receptionPile"}, "_actionPoint": {"ref": "zone"}}}]},
            {"id": "hotelLine", "name": "Hotel Line", "components": [
              {"type": "SplinePath", "fields": {"path": {"anchors": [[0, 0, 0], [0, 0, 12]]}}},
              {"type": "CustomerQueueHotel", "fields": {"_queuePath": {"ref": "hotelLine"}, "_reception": {"ref": "reception"}}}]},
            )" + DispenserJson("counter", kFoodPlate, 10, 5) + R"(,
            {"id": "stand", "name": "Food Stand", "position": [-10, 0, -4]},
            {"id": "restaurantLine", "name": "Restaurant Line", "position": [-10, 0, 0], "components": [
              {"type": "SplinePath", "fields": {"path": {"anchors": [[-10, 0, 0], [-10, 0, 12]]}}},
              {"type": "CustomerQueueRestaurant", "fields": {"_queuePath": {"ref": "restaurantLine"},
                "_foodStandPoint": {"ref": "stand"}, "_supplyDispenser": {"ref": "counter"}}}]}])");
        // One frame lets the new objects start up before the zone is watched.
        tw.Step();
        // The zone may advance only while a room is free, the current customer stands at the front and its action is armed.
        Zone().OnProgressChanged().Subscribe([this](float ratio) {
            // Progress falling back to 0 is allowed at any time, so only a ratio above 0 is
            // judged. One missing condition out of the three is enough to count.
            if (ratio > 0 && (!RoomManager::Board()->HasRoomForCustomer() || !HotelLine().CurrentActorReached() ||
                              !Reception().CustomerAction))
                ++wrongZoneAdvances;
        });
    }
    // Stays 0 in a correct run. It is a count and not an assertion, so a test decides itself when
    // to check it.
    int wrongZoneAdvances = 0;

    // A room at `at`, ready for a guest.
    Room& ReadyRoomAt(const std::string& id, const glm::vec3& at) {
        // A standard room starts out waiting for towels. Its request spot is found by the name
        // `id` plus "Towels", and finishing that request is what frees the room.
        Room& room = StandardRoom(id);
        room.transform().SetPosition(at);
        Get<SupplyRequestSpot>(id + "Towels").FinishRequest();
        tw.Step();
        return room;
    }
    // A seat at `at` paying into the pile `pile`.
    TableSpot& SeatAt(const std::string& id, const glm::vec3& at, MultiColumnResourceStack& pile) {
        TableSpot& seat = StandardSeat(id);
        seat.transform().SetPosition(at);
        // The seat is given the pile's address, so the pile has to stay in the world for as long
        // as guests pay at this seat.
        seat.SetMoneyStack(&pile);
        tw.Step();
        return seat;
    }
    // A customer standing at `at`; `fields` (", ...") go to its Customer.
    Customer& MakeCustomer(const std::string& id, const std::string& at = "[6, 0, 10]", const std::string& fields = "") {
        // The reference is good only until the customer is destroyed, which also happens at the
        // exit; a test that runs that far needs an engine::Ref.
        return *Build("[" + CustomerJson(id, at, fields) + "]").GetComponent<Customer>();
    }
    // Steps until `done` holds (true) or `seconds` have passed (false).
    template <class F> bool StepUntil(F done, double seconds) {
        // The condition is tested before each step and once more at the end, so one that already
        // holds costs no frame and zero seconds still gives a real answer.
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            tw.Step();
        }
        return done();
    }
    static int Worth(const MultiColumnResourceStack& pile) {
        // Adds up values and not objects: a payment of 20 thrown as five coins of 4 is worth 20.
        int sum = 0;
        for (const ResourceObject* coin : pile.GetObjectList()) sum += coin->Value();
        return sum;
    }

    // These look the object up by its name on each call, so they hold no pointers that could go
    // stale.
    CustomerQueueHotel& HotelLine() { return Get<CustomerQueueHotel>("Hotel Line"); }
    CustomerQueueRestaurant& RestaurantLine() { return Get<CustomerQueueRestaurant>("Restaurant Line"); }
    ReceptionHotel& Reception() { return Get<ReceptionHotel>("Reception"); }
    ActionPoint& Zone() { return Get<ActionPoint>("Reception Zone"); }
    MultiColumnResourceStack& ReceptionPile() { return Get<MultiColumnResourceStack>("receptionPile"); }
};

}  // namespace operations_test
