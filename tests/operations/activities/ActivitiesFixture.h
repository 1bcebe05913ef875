#pragma once
// Rooms and seats built the way level files build them, with their
// registries, and a helper to read an activity's flags in one go.
#include <ostream>
#include <string>
#include <vector>

#include "operations/activities/ActivityRegistries.h"
#include "operations/activities/Room.h"
#include "operations/activities/TableSpot.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "tests/operations/SpotsJson.h"

namespace operations_test {

// An activity object of `type` with the given child objects.
inline std::string ActivityJson(const std::string& id, const std::string& type, const std::vector<std::string>& children) {
    std::string list;
    for (const std::string& child : children) list += (list.empty() ? "" : ", ") + child;
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": ")" + type + R"("}, {"type": "SupplyRequestCleaner"}],
        "children": [)" + list + "]}";
}

struct Flags {
    std::string state;
    bool ready, occupied, clean, free;
    bool operator==(const Flags&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << f.state << " ready=" << f.ready << " occupied=" << f.occupied << " clean=" << f.clean << " free=" << f.free;
}
inline Flags FlagsOf(const CustomerActivityBase& a) {
    return {a.CurrentStateName(), a.IsReady(), a.IsOccupied(), a.IsClean(), a.IsFree()};
}

struct ActivitiesWorld : OperationsWorld {
    ActivitiesWorld() { Build(R"([{"name": "Activities", "components": [{"type": "RoomManager"}, {"type": "TableManager"}]}])"); }

    // A room with a towel request (1 towel) and a used-towel spot, started.
    Room& StandardRoom(const std::string& id) {
        Build("[" + ActivityJson(id, "Room", {RequestJson(id + "Towels", kTowel, 1, 0), ProvidingJson(id + "Bed", kUsedTowel, 1)}) + "]");
        tw.Step();
        return Get<Room>(id);
    }
    // A seat with an empty-plate spot, started.
    TableSpot& StandardSeat(const std::string& id) {
        Build("[" + ActivityJson(id, "TableSpot", {ProvidingJson(id + "Plate", kEmptyPlate, 1)}) + "]");
        tw.Step();
        return Get<TableSpot>(id);
    }
    // Carries away everything the dirty spot put out.
    void Empty(const std::string& spot) {
        auto& providing = Get<SupplyProvidingSpot>(spot);
        while (!providing.IsEmpty()) providing.ProvideSupply(Carrier());
    }
    StaffBase& Carrier() {
        if (!_carrier) _carrier = &OperationsWorld::Carrier("carrier", "Staff_Player", 100);
        return *_carrier;
    }
    RoomManager& Rooms() { return *RoomManager::Board(); }
    TableManager& Seats() { return *TableManager::Board(); }

private:
    StaffBase* _carrier = nullptr;
};

}  // namespace operations_test
