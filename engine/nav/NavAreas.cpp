/*
 * Holds the names and costs of the sixteen navigation areas, applies changes from JSON, and turns
 * lists of area names into bit masks. Read starts from the built-in defaults and applies entries
 * one after another, so each is checked against names set before it. Mask reading looks names up
 * in the current NavMeshWorld, or in the defaults without one; a world holding the custom names
 * must therefore be current before masks that use them are read.
 */
#include "engine/nav/NavAreas.h"

#include <charconv>

#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavAreaTable::NavAreaTable() {
    costs.fill(1.0f);
    names[kWalkable] = "Walkable";
    names[kNotWalkable] = "Not Walkable";
    names[kJump] = "Jump";
    costs[kJump] = 2.0f;
}

int NavAreaTable::NameToArea(std::string_view name) const {
    // Unnamed areas hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

NavAreaTable NavAreaTable::Read(const Json& json, std::string_view file) {
    NavAreaTable out;
    ReadContext ctx{std::string(file)};
    if (!json.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(json));
    for (auto it = json.begin(); it != json.end(); ++it) {
        ReadContext::Scope key(ctx, it.key());
        if (it.key() != "areas") ctx.Fail("unknown key; expected areas");
        const Json& areas = it.value();
        if (!areas.is_object()) ctx.Fail(std::string("expected an object of area numbers, got ") + JsonTypeName(areas));
        for (auto a = areas.begin(); a != areas.end(); ++a) {
            ReadContext::Scope number(ctx, a.key());
            int index = -1;
            const std::string& text = a.key();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
            // from_chars stops at the first character that isn't a digit; comparing `end` with the
            // text's end refuses keys such as "3x".
            if (error != std::errc() || end != text.data() + text.size() || index < 0 || index >= kCount)
                ctx.Fail("expected an area number from 0 to 15");
            if (index == kNotWalkable) ctx.Fail("area 1 is \"Not Walkable\" and can't be changed");
            const Json& entry = a.value();
            // Starting from the present values lets an entry give just one field: {"2": {"cost":
            // 3}} keeps the name "Jump".
            std::string name = out.names[static_cast<size_t>(index)];
            float cost = out.costs[static_cast<size_t>(index)];
            if (entry.is_string()) {
                name = entry.get<std::string>();
            } else if (entry.is_object()) {
                for (auto f = entry.begin(); f != entry.end(); ++f) {
                    ReadContext::Scope field(ctx, f.key());
                    if (f.key() == "name") Serde<std::string>::Read(f.value(), name, ctx);
                    else if (f.key() == "cost") Serde<float>::Read(f.value(), cost, ctx);
                    else ctx.Fail("unknown key; expected name or cost");
                }
            } else {
                ctx.Fail(std::string("expected an area name or {\"name\", \"cost\"}, got ") + JsonTypeName(entry));
            }
            if (name.empty()) ctx.Fail("an area needs a name");
            // Costs below 1 would make the path search's distance estimate overshoot.
            if (!(cost >= 1.0f)) ctx.Fail("an area's cost must be at least 1");
            const int existing = out.NameToArea(name);
            // Names must stay unique because NameToArea returns the first match. An area may
            // repeat its own name.
            if (existing >= 0 && existing != index) ctx.Fail("area " + std::to_string(existing) + " is already named '" + name + "'");
            out.names[static_cast<size_t>(index)] = name;
            out.costs[static_cast<size_t>(index)] = cost;
        }
    }
    return out;
}

void Serde<NavAreaMask>::Read(const Json& j, NavAreaMask& out, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        const long long value = j.get<long long>();
        // The range covers both signed and unsigned spellings of 32 bits: -1 and 4294967295 each
        // set every bit.
        if (value < -2147483648LL || value > 0xFFFFFFFFLL) ctx.Fail("an area mask is a 32-bit number");
        out.value = static_cast<int>(static_cast<unsigned int>(value));
        return;
    }
    if (!j.is_array())
        ctx.Fail(std::string("expected an area mask (a number or an array of area names), got ") + JsonTypeName(j));
    NavMeshWorld* world = NavMeshWorld::Current();
    const NavAreaTable fallback;
    const NavAreaTable& table = world ? world->areas() : fallback;
    unsigned int mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        if (!j[i].is_string()) ctx.Fail(std::string("expected an area name, got ") + JsonTypeName(j[i]));
        const int area = table.NameToArea(j[i].get<std::string>());
        if (area < 0) ctx.Fail("no navigation area is named '" + j[i].get<std::string>() + "'");
        // "Walkable" and "Jump" give 1 | 4 = 5; an empty array gives 0, no area at all. Areas stay
        // below 16, so the shift fits.
        mask |= 1u << area;
    }
    out.value = static_cast<int>(mask);
}

}  // namespace engine
