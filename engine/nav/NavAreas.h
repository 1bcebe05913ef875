#pragma once
// The named navigation areas and their costs. Areas 0 "Walkable" (cost 1),
// 1 "Not Walkable" and 2 "Jump" (cost 2) are built in; content/navigation.json
// names the others (up to area 15) and may change costs:
//   {"areas": {"3": {"name": "RV Spawnable", "cost": 1}, "4": "Kitchen"}}
// An area mask has bit n for area n; NavAreaTable::AllAreas (-1) is every area.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Serde.h"
#include "engine/platform/Json.h"

namespace engine {

struct NavAreaTable {
    static constexpr int kCount = 16;
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    static constexpr int AllAreas = -1;

    std::array<std::string, kCount> names;
    // Path cost per metre walked in the area; never below 1.
    std::array<float, kCount> costs;

    NavAreaTable();
    // Reads a settings document; ContentError names `file`, the JSON pointer
    // of the bad value and what was expected.
    static NavAreaTable Read(const Json& json, std::string_view file);
    // The area with that name, or -1.
    int NameToArea(std::string_view name) const;
};

// An agent's area mask as scene files write it: a number (the bits, -1 for
// every area) or an array of area names.
struct NavAreaMask {
    int value = NavAreaTable::AllAreas;
};

template <> struct Serde<NavAreaMask> {
    static void Read(const Json& j, NavAreaMask& out, ReadContext& ctx);
    static Json Write(const NavAreaMask& mask, WriteContext&) { return mask.value; }
};

}  // namespace engine
