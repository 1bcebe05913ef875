/*
 * Rounds floats to whole numbers before a range-checked cast to int, and tests divisibility
 * without undefined division.
 */
#include "core/extensions/NumberExtensions.h"

#include <cmath>
#include <limits>

namespace {
int SaturatingToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // An out-of-range cast is undefined. The bound is 2^31 because a float cannot hold INT_MAX
    // exactly.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
}  // namespace

int FloatExtensions::FloorToInt(float value) { return SaturatingToInt(std::floor(value)); }
int FloatExtensions::CeilToInt(float value) { return SaturatingToInt(std::ceil(value)); }

int FloatExtensions::RoundToInt(float value) {
    float whole = std::round(value);  // halves away from zero
    // Exact ties only: 2.5 halves to 1.25, rounds to 1 and doubles to 2.
    if (std::fabs(value - std::trunc(value)) == 0.5f) whole = 2.0f * std::round(value / 2.0f);
    return SaturatingToInt(whole);
}

bool IntExtensions::IsDivisibleBy(int value, int other) {
    if (other == 0) return value == 0;
    // INT_MIN % -1 overflows; every int is a multiple of -1.
    if (other == -1) return true;
    return value % other == 0;
}
