/*
 * Each working state acts on entry: it joins a line or sends the customer to a point with a
 * callback for its arrival. In the room and table states that callback sets a reached flag, and
 * only then does Update count the stay time. No state picks its successor here; those two raise a
 * ready-to-exit flag on the customer instead. The room, the seat and the money stack are kept on
 * the customer, so they pass from state to state through it.
 */
#include "operations/customers/CustomerStates.h"

#include <stdexcept>

#include "core/services/ZanthLogger.h"
#include "core/tweens/ZanthTweenExtensions.h"
#include "engine/loop/Time.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"
#include "operations/customers/Customer.h"
#include "operations/customers/CustomerManager.h"
#include "operations/queues/CustomerQueueMember.h"
#include "operations/queues/QueueManager.h"
#include "operations/supplies/SupplyStacks.h"

namespace {
// Where a customer uses a room or seat: its activity point, else the room or seat itself.
engine::Transform& PointOf(CustomerActivityBase& activity) {
    engine::Transform* point = activity.ActivityPoint();
    return point ? *point : activity.transform();
}

// Needs both a line for the section and a queue member on the customer. When both are absent, the
// missing line is the one reported.
void JoinLine(Customer& customer, HotelSection section) {
    QueueManager* queues = QueueManager::Board();
    ICustomerQueue* line = queues ? queues->GetCustomerQueue(section) : nullptr;
    CustomerQueueMember* member = customer.QueueMember();
    if (!line || !member) {
        ZanthLogger::LogError(std::string(line ? "The customer has no queue member" : "There is no line for the customer's section") +
                                  "; it stays where it is",
                              &customer);
        return;
    }
    line->Join(*member);
}
}  // namespace

void CustomerHotelEnterState::OnEnter() { JoinLine(_customer, HotelSection::Hotel); }

void CustomerRoomState::OnEnter() {
    _reachedRoom = false;
    _timer = 0;
    GoToRoom();
}

void CustomerRoomState::GoToRoom() {
    Room* room = _customer.GetRoom();
    if (!room) return;
    // The room is taken as soon as the guest sets off, not on arrival, so it already counts as
    // occupied during the walk.
    room->SetIsOccupied(true);
    _customer.SetDestination(PointOf(*room).position(), [this] { HandleRoomReach(); });
}

void CustomerRoomState::HandleRoomReach() {
    if (Room* room = _customer.GetRoom()) {
        const engine::Transform& point = PointOf(*room);
        // A second, short walk takes the guest 1.1 units in front of the point. It has no
        // callback, so the stay is timed from the first arrival and not from the end of this step.
        _customer.SetDestination(point.position() + point.forward() * 1.1f);
    }
    _reachedRoom = true;
}

void CustomerRoomState::HandleRoomExit() {
    // Clearing the flag stops Update from counting, so one stay raises the exit flag once.
    _reachedRoom = false;
    _customer.SetReadyToExitRoom(true);
}

void CustomerRoomState::Update() {
    if (!_reachedRoom) return;
    _timer += engine::Time::deltaTime();
    if (_timer > _customer.StayTimeInRoom()) {
        HandleRoomExit();
        _timer = 0;
    }
}

void CustomerRoomState::OnExit() {
    // The room must be freed before SetRoom(nullptr), which drops the customer's link to it.
    if (Room* room = _customer.GetRoom()) room->SetIsOccupied(false);
    _customer.SetRoom(nullptr);
    _reachedRoom = false;
}

void CustomerRestaurantEnterState::OnEnter() {
    _customer.SetSection(HotelSection::Restaurant);
    JoinLine(_customer, HotelSection::Restaurant);
}

void CustomerTableState::OnEnter() {
    _reachedTable = false;
    TableSpot* seat = _customer.GetTableSpot();
    if (!seat) return;
    _customer.SetDestination(PointOf(*seat).position(), [this] { HandleCustomerReachingTable(); });
}

// Unlike a room, a seat is marked occupied only on arrival. A customer without a plate still sits
// and stays its full time; just the plate's jump to the table is skipped.
void CustomerTableState::HandleCustomerReachingTable() {
    TableSpot* seat = _customer.GetTableSpot();
    if (!seat) return;
    seat->SetIsOccupied(true);
    _reachedTable = true;
    SingleColumnStack<SupplyObject>* stack = _customer.Stack();
    _foodPlate = stack && stack->HasObject() ? stack->GetObject() : nullptr;
    if (!_foodPlate) return;
    engine::Transform& plate = _foodPlate->Transform();
    // The plate leaves its carrier first, so the jump is not tied to the customer's own movement.
    plate.SetParent(nullptr, true);
    engine::Transform* drop = seat->FoodDropPoint();
    ZanthGames::TweenExtensions::ZanthTweenExtensions::DOJump(plate, seat->DropTweenSettings(),
                                                             (drop ? *drop : seat->transform()).position());
}

void CustomerTableState::Update() {
    if (!_reachedTable) return;
    _timer += engine::Time::deltaTime();
    if (_timer > _customer.StayTimeAtTable()) {
        HandleCustomerFinishEating();
        _timer = 0;
    }
}

// The order matters: the seat is read and its money stack handed to the customer before
// HoldSeat(nullptr) gives the seat up, and payment comes last because it needs that stack. The
// exit flag waits for the payment's callback, so the customer does not become ready to leave when
// the meal ends but when the paying does.
void CustomerTableState::HandleCustomerFinishEating() {
    if (_foodPlate) ReturnSuppliesToPool({_foodPlate});
    // The pool may hand the plate out again, so no pointer to it is kept.
    _foodPlate = nullptr;
    _reachedTable = false;
    TableSpot* seat = _customer.GetTableSpot();
    if (seat) {
        seat->SetIsOccupied(false);
        _customer.SetMoneyStack(seat->MoneyStack());
    }
    _customer.HoldSeat(nullptr);
    _customer.PayMoney(_customer.MoneyToTable(), [this] { HandleTableExit(); });
}

void CustomerTableState::HandleTableExit() { _customer.SetReadyToExitTable(true); }

void CustomerExitState::OnEnter() {
    CustomerManager* customers = CustomerManager::Board();
    engine::Transform* exit = customers ? customers->ExitPoint() : nullptr;
    if (!exit) {
        ZanthLogger::LogError("There is no customer exit point; the customer leaves where it stands", &_customer);
        _customer.HandleCustomerDestroy();
        return;
    }
    Customer& customer = _customer;
    // The callback captures the customer and not this state, so it does not depend on the state
    // object still being there on arrival.
    _customer.SetDestination(exit->position(), [&customer] { customer.HandleCustomerDestroy(); });
}

void CustomerAdditionalActivityState::OnEnter() { throw std::logic_error("CustomerAdditionalActivityState is not implemented"); }
void CustomerAdditionalActivityState::Update() { throw std::logic_error("CustomerAdditionalActivityState is not implemented"); }
void CustomerAdditionalActivityState::OnExit() { throw std::logic_error("CustomerAdditionalActivityState is not implemented"); }
