/*
 * Draws guids from a single generator that is seeded once, on the first call, and shared by later
 * ones.
 */
#include "world/unlockables/UnlockableDatabase.h"

#include <random>

#include <fmt/format.h>

std::string UnlockableDatabase::NewGuid() {
    // Version 4: random bits with the version and variant nibbles set.
    static std::mt19937_64 generator{std::random_device{}()};
    // Bits 12 to 15 are cleared and set to 4, so the third group starts with 4.
    const std::uint64_t high = (generator() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t low = (generator() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}
