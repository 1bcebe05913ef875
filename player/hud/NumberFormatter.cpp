#include "player/hud/NumberFormatter.h"

#include <algorithm>
#include <cstdint>

#include "core/services/ZanthLogger.h"

namespace {

// The parts of a custom numeric format the counters use: digit placeholders
// '0' (always written) and '#' (written when significant), one '.', and ','
// in the integer part for thousands groups.
struct DecimalFormat {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

constexpr int kMaxDecimals = 9;  // keeps number * 10^decimals inside 64 bits

bool Parse(std::string_view format, DecimalFormat& out) {
    bool inFraction = false;
    for (char c : format) {
        if (c == '.') {
            if (inFraction) return false;
            inFraction = true;
        } else if (c == '0' || c == '#') {
            if (!inFraction) {
                out.minIntegerDigits += c == '0';
            } else {
                // A '0' after a '#' still forces every decimal up to it.
                ++out.maxDecimals;
                if (c == '0') out.minDecimals = out.maxDecimals;
            }
        } else if (c == ',' && !inFraction) {
            out.grouping = true;
        } else {
            return false;
        }
    }
    return out.maxDecimals <= kMaxDecimals;
}

std::string Group(std::string digits) {
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// number / divisor (both positive) in `format`, rounded half away from zero.
std::string FormatQuotient(std::int64_t number, std::int64_t divisor, const DecimalFormat& format) {
    std::int64_t scale = 1;
    for (int i = 0; i < format.maxDecimals; ++i) scale *= 10;
    const std::int64_t scaled = (2 * number * scale + divisor) / (2 * divisor);
    std::string integer = std::to_string(scaled / scale);
    if (integer == "0" && format.minIntegerDigits == 0) integer.clear();
    if (static_cast<int>(integer.size()) < format.minIntegerDigits)
        integer.insert(0, static_cast<size_t>(format.minIntegerDigits) - integer.size(), '0');
    if (format.grouping) integer = Group(std::move(integer));

    std::string fraction = std::to_string(scaled % scale + scale).substr(1);  // zero-padded decimals
    if (format.maxDecimals == 0) fraction.clear();
    while (static_cast<int>(fraction.size()) > format.minDecimals && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? integer : integer + "." + fraction;
}

}  // namespace

std::string NumberFormatter::Format(int number, std::string_view format) {
    if (number < 1000) return std::to_string(number);
    DecimalFormat parsed;
    if (!Parse(format, parsed)) {
        ZanthLogger::LogWarning("NumberFormatter: format '" + std::string(format) +
                                "' is not a numeric format of '0', '#', ',' and one '.'; using #.##");
        parsed = DecimalFormat{0, 0, 2, false};
    }
    if (number < 1'000'000) return FormatQuotient(number, 1'000, parsed) + "K";
    if (number < 1'000'000'000) return FormatQuotient(number, 1'000'000, parsed) + "M";
    return FormatQuotient(number, 1'000'000'000, parsed) + "B";
}
