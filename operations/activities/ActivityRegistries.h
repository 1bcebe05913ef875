#pragma once
// The registries of rooms and seats, where the reception and the restaurant
// queue pick a free one at random.
#include <vector>

#include "core/services/RegistrationManager.h"
#include "operations/activities/KeptFreeAnswer.h"

class Room;
class TableSpot;

class RoomManager : public RegistrationManager<Room> {
public:
    // The scene's registry, or null (logged unless `report` is off) when the scene has none.
    static RoomManager* Board(bool report = true);
    // Asked every frame by the reception: kept between changes, as the seats' answer is.
    bool HasRoomForCustomer();
    // `rooms` becomes the free rooms, empty when there are none.
    bool HasRoomForCustomer(std::vector<Room*>& rooms);
    // A free room chosen at random, reserved for the caller until it takes the guest in.
    bool TryGetRoomForCustomer(Room*& room);
    // A room's flags, state or reservation changed.
    void NoteRoomChanged() { _freeAnswer.NoteActivityChanged(); }

    static void Reflect(engine::TypeBuilder<RoomManager>& t) {
        t.Base<RegistrationManager<Room>>(ShortTypeName<RegistrationManager<Room>>());
    }

private:
    KeptFreeAnswer _freeAnswer;
};

class TableManager : public RegistrationManager<TableSpot> {
public:
    static TableManager* Board(bool report = true);
    // Asked every frame by the restaurant line: the seats are looked at again
    // only after one of them said it changed or the list changed.
    bool HasSeatForCustomer();
    // A seat's flags or state moved: it may have become free or stopped being free.
    void NoteSeatChanged() { _freeAnswer.NoteActivityChanged(); }
    // A free seat chosen at random; the caller marks it occupied.
    bool TryGetSeat(TableSpot*& seat);

    static void Reflect(engine::TypeBuilder<TableManager>& t) {
        t.Base<RegistrationManager<TableSpot>>(ShortTypeName<RegistrationManager<TableSpot>>());
    }

private:
    KeptFreeAnswer _freeAnswer;
};
