/*
 * Runs a guest's stay as a one-way chain of states: hotel entry, room, restaurant entry, table,
 * exit. Start builds the machine and Update steps it; the transitions wait on the paid and ready
 * flags, the room and the seat, which are set through the setters. Payments run beside this as a
 * routine that splits the amount and throws one money object at a time into the current pile.
 * OnDestroy hands back a room or seat still held.
 */
#include "operations/customers/Customer.h"

#include <algorithm>

#include "core/services/ZanthLogger.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"
#include "operations/customers/CustomerManager.h"
#include "operations/customers/CustomerStates.h"
#include "operations/queues/CustomerQueueMember.h"
#include "player/resourceobjects/ResourceObject.h"

using ZanthGames::StateMachine_V2::StateMachine;

namespace {
// Frame clocks summed in floating point land a hair off the interval's multiples.
constexpr double kFrameTimeTolerance = 1e-4;
}  // namespace

// Lists the set-up values and references only; the room, the seats, the step flags and the machine
// are left out.
void Customer::Reflect(engine::TypeBuilder<Customer>& t) {
    t.Implements("IRegisterable").Implements("IHotelSectionHolder")
        .Field("_stayTimeInRoom", &Customer::_stayTimeInRoom)
        .Field("_stayTimeAtTable", &Customer::_stayTimeAtTable)
        .Field("_moneyToReception", &Customer::_moneyToReception)
        .Field("_moneyToTable", &Customer::_moneyToTable)
        .Field("_visualMoneyObjectAmount", &Customer::_visualMoneyObjectAmount)
        .Field("_hotelSection", &Customer::_hotelSection)
        .Field("_characterController", &Customer::_characterController)
        .Field("_queueMember", &Customer::_queueMember)
        .Field("_moneyDropPosition", &Customer::_moneyDropPosition)
        .Field("_animator", &Customer::_animator)
        .Field("_stack", &Customer::_stack)
        .Field("_moneyStack", &Customer::_moneyStack)
        .Field("_moneyThrowInterval", &Customer::_moneyThrowInterval);
}

std::vector<int> Customer::SplitPayment(int amount, int visualCount) {
    std::vector<int> values;
    if (amount <= 0) return values;
    // At least 1, so the division below is never by zero, and at most the amount, so no object is
    // worth 0. With a visual count of 5, an amount of 23 gives five objects of 4 and one of 3,
    // while an amount of 3 gives three of 1.
    const int count = std::min(std::max(visualCount, 1), amount);
    values.assign(count, amount / count);
    if (const int remainder = amount % count; remainder > 0) values.push_back(remainder);
    return values;
}

engine::Routine Customer::PayingRoutine(int amount, std::function<void()> onEnd) {
    // Throws keep to the interval from the first one, so waits cut to whole frames never add up.
    const double start = engine::Time::timeAsDouble();
    double next = start;
    for (int value : SplitPayment(amount, _visualMoneyObjectAmount)) {
        SpawnMoney(value);
        // Counted from the planned time, not from now. With an interval of 0.2 and a frame that
        // ends 0.5 after the start, the second and third throws both happen in that frame and the
        // fourth waits for 0.6.
        next += _moneyThrowInterval;
        while (engine::Time::timeAsDouble() + kFrameTimeTolerance < next) co_await engine::NextFrame();
    }
    // For an amount of 0 or less the loop is skipped and this runs without any wait.
    if (onEnd) onEnd();
}

void Customer::PayMoney(int amount, std::function<void()> onEnd) { StartRoutine(PayingRoutine(amount, std::move(onEnd))); }

void Customer::SpawnMoney(int value) {
    // Looked up for every object, so a pile changed in the middle of a payment receives the rest
    // of it.
    MultiColumnResourceStack* pile = MoneyStack();
    if (!pile) {
        ZanthLogger::LogError("The customer has no money pile to pay into; its money object is not spawned", this);
        // Only this object is dropped; PayingRoutine keeps its pace and still calls its end
        // callback.
        return;
    }
    const engine::Transform& from = _moneyDropPosition ? *_moneyDropPosition : transform();
    if (ResourceObject* money = MoneyObjectPool::Get(value, from.position())) pile->ReceiveObject(money);
}

void Customer::SetDestination(const glm::vec3& position, std::function<void()> onReach) {
    if (!_characterController) {
        ZanthLogger::LogError("The customer has no character controller; it cannot walk", this);
        // The arrival callback is dropped too, so a step waiting for it does not go on.
        return;
    }
    _characterController->SetDestination(position, std::move(onReach));
}

void Customer::HandleCustomerDestroy() { engine::Destroy(gameObject()); }

void Customer::Register() {
    if (CustomerManager* customers = CustomerManager::Board()) customers->Register(this);
}

void Customer::Deregister() {
    // A missing registry is passed over without a log here, while Register has it reported.
    if (CustomerManager* customers = CustomerManager::Board(false)) customers->Deregister(this);
}

Room* Customer::GetRoom() const { return _room.get(); }
void Customer::SetRoom(Room* room) { _room.Reset(room); }
TableSpot* Customer::GetTableSpot() const { return _tableSpot.get(); }
void Customer::SetTableSpot(TableSpot* seat) { _tableSpot.Reset(seat); }
void Customer::HoldSeat(TableSpot* seat) { _heldSeat.Reset(seat); }

// The room is ours while we hold it: reserved until we walk in, occupied
// until we leave it (leaving clears `_room`).
void Customer::OnDestroy() {
    if (Room* room = GetRoom()) {
        room->ReleaseReservation();
        room->SetIsOccupied(false);
    }
    // Goes by the held seat, not the table spot, so a seat no longer held is left alone.
    if (TableSpot* seat = _heldSeat.get()) seat->SetIsOccupied(false);
}

std::string Customer::CurrentStateName() const {
    const auto* node = _customerStateMachine ? _customerStateMachine->CurrentNode() : nullptr;
    return node ? node->State().StateName() : std::string();
}

void Customer::BuildStateMachine() {
    _customerStateMachine = std::make_unique<StateMachine>();
    StateMachine& machine = *_customerStateMachine;
    auto hotelEnter = std::make_shared<CustomerHotelEnterState>(*this);
    auto room = std::make_shared<CustomerRoomState>(*this, Animator());
    auto restaurantEnter = std::make_shared<CustomerRestaurantEnterState>(*this);
    auto table = std::make_shared<CustomerTableState>(*this);
    auto exit = std::make_shared<CustomerExitState>(*this);
    for (const std::shared_ptr<ZanthGames::StateMachine_V2::IState>& state :
         std::initializer_list<std::shared_ptr<ZanthGames::StateMachine_V2::IState>>{hotelEnter, room, restaurantEnter, table, exit})
        machine.GetOrAddNode(state);

    // Having paid is not enough: the customer stays in the hotel entry state until the room it was
    // given is no longer occupied.
    machine.AddTransition(hotelEnter, room, [this] {
        const Room* paidFor = GetRoom();
        return _paidInReception && paidFor && !paidFor->IsOccupied();
    });
    machine.AddTransition(room, restaurantEnter, [this] { return _readyToExitRoom; });
    machine.AddTransition(restaurantEnter, table, [this] { return GetTableSpot() != nullptr; });
    machine.AddTransition(table, exit, [this] { return _readyToExitTable; });
    // Entered only once all the transitions are in place. None of them leads back or out of the
    // exit state, so the flags need no reset.
    machine.SetState(*hotelEnter);
}

void Customer::Start() { BuildStateMachine(); }

void Customer::Update() {
    // There is no machine before Start has run.
    if (_customerStateMachine) _customerStateMachine->Update();
}
