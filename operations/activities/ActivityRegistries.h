#pragma once
// The registries of rooms and seats, where the reception and the restaurant
// queue pick a free one at random.
#include <cstdint>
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
    // Asked every frame by the restaurant line: the seats are looked at again
    // only after one of them said it changed or the list changed.
    bool HasSeatForCustomer();
    // A seat's flags or state moved: it may have become free or stopped being free.
    void NoteSeatChanged() { ++_seatChanges; }
    // A free seat chosen at random; the caller marks it occupied.
    bool TryGetSeat(TableSpot*& seat);

    static void Reflect(engine::TypeBuilder<TableManager>& t) {
        t.Base<RegistrationManager<TableSpot>>(ShortTypeName<RegistrationManager<TableSpot>>());
    }

private:
    std::uint64_t _seatChanges = 0;
    // The last answer and the changes it was found after.
    struct Answer {
        bool found = false;
        bool anyFree = false;
        std::uint64_t listChanges = 0;
        std::uint64_t seatChanges = 0;
    } _lastAnswer;
};
