/*
 * Checks the text that NumberFormatter::Format gives for an amount and a format string. One
 * parameterised test runs through a table of cases, and a separate test feeds a format that can't
 * be read, which must still yield text and leave a warning in the log.
 */
#include <string>

#include <gtest/gtest.h>

#include "player/hud/NumberFormatter.h"
#include "tests/support/TestWorld.h"

namespace {

struct FormatCase {
    int number;
    const char* format;
    const char* expected;
};

class NumberFormatterTable : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatterTable, AbbreviatesWithExactDecimalRounding) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(NumberFormatter::Format(c.number, c.format), c.expected) << c.number << " with " << c.format;
}

// The suffix is chosen before rounding: 999999 is 999.999 thousand, rounds to 1000 and stays 1000K
// instead of becoming 1M. A half goes up, so 12.345 gives 12.35K. Negative amounts come out in
// full without a suffix. The lowest int is written as a subtraction because 2147483648 doesn't fit
// an int literal.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumberFormatterTable,
    testing::Values(FormatCase{0, "#.##", "0"}, FormatCase{999, "#.##", "999"}, FormatCase{1000, "#.##", "1K"},
                    FormatCase{1500, "#.##", "1.5K"}, FormatCase{12345, "#.##", "12.35K"},
                    // 1.005 and 2.675 are just below the half as binary doubles.
                    FormatCase{1005, "#.##", "1.01K"}, FormatCase{2675, "#.##", "2.68K"},
                    FormatCase{1004, "#.##", "1K"}, FormatCase{999999, "#.##", "1000K"},
                    FormatCase{1000000, "#.##", "1M"}, FormatCase{2500000, "#.##", "2.5M"},
                    FormatCase{999999999, "#.##", "1000M"}, FormatCase{1000000000, "#.##", "1B"},
                    FormatCase{2147483647, "#.##", "2.15B"}, FormatCase{-1500, "#.##", "-1500"},
                    FormatCase{-2147483647 - 1, "#.##", "-2147483648"},
                    // Other formats: forced decimals, no decimals, groups.
                    FormatCase{1500, "0.00", "1.50K"}, FormatCase{1500, "#", "2K"}, FormatCase{2499, "0", "2K"},
                    FormatCase{1234567, "#,##0.#", "1.2M"}, FormatCase{999999, "#,##0", "1,000K"}));

TEST(NumberFormatter, AFormatItCannotReadFallsBackToTwoDecimalsWithAWarning) {
    testing_support::LogCapture log;
    EXPECT_EQ(NumberFormatter::Format(12345, "N2"), "12.35K");
    EXPECT_TRUE(log.Contains("format 'N2'"));
    EXPECT_EQ(NumberFormatter::Format(12, "N2"), "12") << "plain numbers need no format";
}

}  // namespace
