#pragma once
// A set of physics layers (bit n = layer n), and the named layer table that
// turns layer names into numbers. The names come from content/physics.json
// (see PhysicsSettings); without it only the built-in layers are named.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Serde.h"

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t mask) : value(mask) {}
    constexpr operator std::uint32_t() const { return value; }
    constexpr bool Includes(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }

    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and left out.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static std::uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

// In files a mask is a number (the bits) or an array of layer names.
template <> struct Serde<LayerMask> {
    static void Read(const Json& j, LayerMask& out, ReadContext& ctx);
    static Json Write(const LayerMask& mask, WriteContext&) { return mask.value; }
};

}  // namespace engine
