/*
 * Turns stat values into text, with the two-valued form reusing the float overload.
 */
#include "world/upgrades/StatValueText.h"

#include <charconv>

#include <fmt/format.h>

namespace StatSystem {

std::string StatValueText(int value) { return std::to_string(value); }

std::string StatValueText(float value) {
    char buffer[32];
    // to_chars writes no terminating null, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string StatValueText(const IMultiStatDataGetter& value) {
    // Speed 2.5 and capacity 10 give "2.5;10".
    return fmt::format("{0};{1}", StatValueText(value.GetSpeed()), value.GetCapacity());
}

}  // namespace StatSystem
