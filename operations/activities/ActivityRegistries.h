#pragma once
// The registries of rooms and seats, where the reception and the restaurant
// queue pick a free one at random.
#include <vector>

#include "core/services/RegistrationManager.h"

class Room;
class TableSpot;

class RoomManager : public RegistrationManager<Room> {
public:
    // The scene's registry, or null (logged unless `report` is off) when the scene has none.
    static RoomManager* Board(bool report = true);
    bool HasRoomForCustomer();
    // `rooms` becomes the free rooms, empty when there are none.
    bool HasRoomForCustomer(std::vector<Room*>& rooms);
    // A free room chosen at random, reserved for the caller until it takes the guest in.
    bool TryGetRoomForCustomer(Room*& room);

    static void Reflect(engine::TypeBuilder<RoomManager>& t) {
        t.Base<RegistrationManager<Room>>(ShortTypeName<RegistrationManager<Room>>());
    }
};

class TableManager : public RegistrationManager<TableSpot> {
public:
    static TableManager* Board(bool report = true);
    bool HasSeatForCustomer();
    // A free seat chosen at random; the caller marks it occupied.
    bool TryGetSeat(TableSpot*& seat);

    static void Reflect(engine::TypeBuilder<TableManager>& t) {
        t.Base<RegistrationManager<TableSpot>>(ShortTypeName<RegistrationManager<TableSpot>>());
    }
};
