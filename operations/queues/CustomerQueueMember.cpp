/*
 * Carries out a waiting customer's turn, choosing by the customer's own section rather than the
 * line's. Both branches raise the started event and then the finished one, but the hotel branch
 * raises the latter only from the payment callback, so its turn lasts until the money is paid.
 */
#include "operations/queues/CustomerQueueMember.h"

#include "core/services/ZanthLogger.h"
#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/Room.h"
#include "operations/customers/Customer.h"

void CustomerQueueMember::Reflect(engine::TypeBuilder<CustomerQueueMember>& t) {
    t.Base<QueueActorNavmeshBase>("QueueActorNavmeshBase").Field("_customer", &CustomerQueueMember::_customer);
}

void CustomerQueueMember::Act() {
    Customer* customer = GetCustomer();
    if (!customer) {
        ZanthLogger::LogError("A queue member has no customer; it cannot act", this);
        return;
    }
    switch (customer->Section()) {
        case HotelSection::Hotel: HotelAction(*customer); break;
        case HotelSection::Restaurant: RestaurantAction(); break;
        default: ZanthLogger::LogError("Section Not Specified", this); break;
    }
}

void CustomerQueueMember::HotelAction(Customer& customer) {
    RoomManager* rooms = RoomManager::Board();
    Room* room = nullptr;
    if (!rooms || !rooms->TryGetRoomForCustomer(room)) return;
    customer.SetRoom(room);
    RaiseActionStartedEvent();
    engine::Ref<CustomerQueueMember> self(this);
    customer.PayMoney(customer.MoneyToReception(), [self] {
        // Payment can end after this member is gone; the reference then reads null, and neither
        // the paid flag nor the finished event is touched.
        if (!self) return;
        if (Customer* paid = self->GetCustomer()) paid->SetPaidInReception(true);
        self->RaiseActionFinishedEvent();
    });
}

void CustomerQueueMember::RestaurantAction() {
    RaiseActionStartedEvent();
    RaiseActionFinishedEvent();
}
