/*
 * Tells whether a room or seat is free and picks one at random, going by the IsFree of the
 * registered activities. The plain yes-or-no questions use a kept answer, while listing and
 * picking read the list afresh on each call. A picked room is reserved at once, but a picked seat
 * is not marked, so its caller has to occupy it before the next pick.
 */
#include "operations/activities/ActivityRegistries.h"

#include <algorithm>

#include "core/extensions/CollectionExtensions.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"

namespace {
template <class T> bool AnyFree(const std::vector<T*>& registered) {
    return std::any_of(registered.begin(), registered.end(), [](const T* item) { return item->IsFree(); });
}

template <class T> T* RandomFree(const std::vector<T*>& registered) {
    return CollectionExtensions::RandomWhere(registered, [](const T* item) { return item->IsFree(); });
}
}  // namespace

RoomManager* RoomManager::Board(bool report) {
    return RegistrationManager<Room>::InstanceAs<RoomManager>("RoomManager", report);
}

bool RoomManager::HasRoomForCustomer() {
    return _freeAnswer.AnyFree(Changes(), [this] { return AnyFree(Registered()); });
}

bool RoomManager::HasRoomForCustomer(std::vector<Room*>& rooms) {
    rooms.clear();
    std::copy_if(Registered().begin(), Registered().end(), std::back_inserter(rooms),
                 [](const Room* room) { return room->IsFree(); });
    return !rooms.empty();
}

bool RoomManager::TryGetRoomForCustomer(Room*& room) {
    room = RandomFree(Registered());
    // Without a free room the caller's pointer has already become null and nothing is reserved.
    if (!room) return false;
    room->Reserve();
    return true;
}

TableManager* TableManager::Board(bool report) {
    return RegistrationManager<TableSpot>::InstanceAs<TableManager>("TableManager", report);
}

bool TableManager::HasSeatForCustomer() {
    return _freeAnswer.AnyFree(Changes(), [this] { return AnyFree(Registered()); });
}

bool TableManager::TryGetSeat(TableSpot*& seat) {
    seat = RandomFree(Registered());
    return seat != nullptr;
}
