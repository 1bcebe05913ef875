#pragma once
// Amounts abbreviated for counters and pay spots: plain below 1,000, then
// thousands "K", millions "M" and billions "B", the quotient written with a
// custom numeric format ("#.##": at most two decimals, no trailing zeros).
// The quotient is exact decimal arithmetic on the integer, so 1005 is
// 1.005 and rounds half away from zero to "1.01K", never 1.00499... as a
// binary double would.
#include <string>
#include <string_view>

class NumberFormatter {
public:
    static std::string Format(int number, std::string_view format = "#.##");
};
