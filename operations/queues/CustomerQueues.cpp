/*
 * Runs the two customer lines up to the moment the front customer acts. Both join the registry on
 * Awake, leave it on OnDestroy and share HandleCustomerAction; they differ in what triggers it.
 * The hotel line leaves a callback with its reception, which calls it later, while the restaurant
 * line hands over a plate and a seat first and acts when the customer's walk ends. In both,
 * OnBeforeCurrentActorActs returns false as long as something needed is lacking.
 */
#include "operations/queues/CustomerQueues.h"

#include <stdexcept>

#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/TableSpot.h"
#include "operations/customers/Customer.h"
#include "operations/queues/QueueManager.h"
#include "operations/queues/Receptions.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/supplies/SupplyStacks.h"

// ---- both lines ---------------------------------------------------------------------

void CustomerQueue::SetSection(HotelSection) {
    throw std::logic_error("SetSection is not implemented for a line: its section is fixed");
}

void CustomerQueue::Register() {
    if (QueueManager* queues = QueueManager::Board()) queues->Register(this);
}

void CustomerQueue::Deregister() {
    if (QueueManager* queues = QueueManager::Board(false)) queues->Deregister(this);
}

void CustomerQueue::Awake() {
    Base::Awake();
    Register();
}

void CustomerQueue::OnDestroy() {
    Deregister();
    Base::OnDestroy();
}

bool CustomerQueue::HandleCustomerAction() {
    CustomerQueueMember* member = CurrentActor();
    if (!member) return false;
    member->Act();
    // Act may decline, as when no room is free, so the outcome is read from whether the actor
    // began acting. A false result raises no leave event and lets the reception keep its callback
    // for another try.
    if (!CurrentActorBeganActing()) return false;
    _onCustomerLeft.Raise();
    return true;
}

// ---- the hotel line -----------------------------------------------------------------

void CustomerQueueHotel::Reflect(engine::TypeBuilder<CustomerQueueHotel>& t) {
    t.Base<CustomerQueue>("CustomerQueue").Field("_reception", &CustomerQueueHotel::_reception);
}

void CustomerQueueHotel::Awake() {
    CustomerQueue::Awake();
    if (!_reception) ZanthLogger::LogError("The hotel line " + gameObject().name() + " has no reception; nobody is served", this);
}

bool CustomerQueueHotel::OnBeforeCurrentActorActs() {
    ReceptionHotel* reception = Reception();
    CustomerQueueMember* member = CurrentActor();
    if (!reception || !member) return false;
    // The reception may outlive the line.
    engine::Ref<CustomerQueueHotel> self(this);
    // The callback looks up the current customer when it fires rather than holding this one, and
    // yields false if the line is gone.
    reception->CustomerAction = [self] { return self && self->HandleCustomerAction(); };
    if (Customer* customer = member->GetCustomer()) customer->SetMoneyStack(reception->MoneyStack());
    return true;
}

// ---- the restaurant line ------------------------------------------------------------

void CustomerQueueRestaurant::Reflect(engine::TypeBuilder<CustomerQueueRestaurant>& t) {
    t.Base<CustomerQueue>("CustomerQueue")
        .Field("_reception", &CustomerQueueRestaurant::_reception)
        .Field("_foodStandPoint", &CustomerQueueRestaurant::_foodStandPoint)
        .Field("_supplyDispenser", &CustomerQueueRestaurant::_supplyDispenser);
}

void CustomerQueueRestaurant::Awake() {
    CustomerQueue::Awake();
    if (!_supplyDispenser)
        ZanthLogger::LogError("The restaurant line " + gameObject().name() + " has no food counter; nobody is served", this);
    if (!_foodStandPoint)
        ZanthLogger::LogError("The restaurant line " + gameObject().name() +
                                  " has no food stand point; customers fetch their food at the line itself",
                              this);
}

void CustomerQueueRestaurant::Update() {
    TableManager* tables = TableManager::Board(false);
    // Worked out afresh each frame: one plate and one free seat let the line run, while zero
    // plates pause it however many seats are free.
    SetIsPaused(!_supplyDispenser || _supplyDispenser->IsEmpty() || !tables || !tables->HasSeatForCustomer());
}

bool CustomerQueueRestaurant::OnBeforeCurrentActorActs() {
    CustomerQueueMember* member = CurrentActor();
    Customer* customer = member ? member->GetCustomer() : nullptr;
    TableManager* tables = TableManager::Board(false);
    if (!customer || !_supplyDispenser || _supplyDispenser->IsEmpty() || !tables) return false;
    TableSpot* seat = nullptr;
    // The seat is found before the plate is taken, because RequestResource lowers the counter's
    // count and a plate drawn without a seat would be lost.
    if (!tables->TryGetSeat(seat)) return false;
    SupplyObject* food = _supplyDispenser->RequestResource();
    if (!food) return false;
    // A customer without a stack still uses up a plate: the item goes back to the pool, but the
    // count stays lowered.
    if (SingleColumnStack<SupplyObject>* carried = customer->Stack()) carried->ReceiveObject(food);
    else ReturnSuppliesToPool({food});
    seat->SetIsOccupied(true);
    customer->HoldSeat(seat);
    const glm::vec3 stand = (_foodStandPoint ? *_foodStandPoint : transform()).position();
    // The customer's walk may outlive the line.
    engine::Ref<CustomerQueueRestaurant> self(this);
    engine::Ref<CustomerQueueMember> served(member);
    engine::Ref<TableSpot> taken(seat);
    customer->SetDestination(stand, [self, served, taken] {
        if (!served) return;
        // The line acts before the table spot is given, and the spot is given even when the line
        // no longer exists.
        if (self) self->HandleCustomerAction();
        if (Customer* fed = served->GetCustomer()) fed->SetTableSpot(taken.get());
    });
    return true;
}
