#pragma once
// Layer masks are 32-bit sets of the layers 0..31.
#include <cstdint>

class LayerMaskExtensions {
public:
    static bool Includes(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (std::uint32_t{1} << layer)) != 0;
    }
};
