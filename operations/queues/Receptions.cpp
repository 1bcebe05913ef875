/*
 * Pauses or releases the reception's zone on each check, and on the zone's completion calls the
 * line's armed action, clearing it only once that returns true.
 */
#include "operations/queues/Receptions.h"

#include "operations/activities/ActivityRegistries.h"

void ReceptionHotel::CheckMethod() {
    if (!_actionPoint) return;
    RoomManager* rooms = RoomManager::Board(false);
    const CustomerQueueHotel* line = CustomerQueue();
    const bool roomFree = rooms && rooms->HasRoomForCustomer();
    _actionPoint->SetIsPaused(!roomFree || !line || !line->CurrentActorReached() || !CustomerAction);
}

void ReceptionHotel::MakeCustomerAct() {
    if (CustomerAction && CustomerAction()) CustomerAction = nullptr;
}
