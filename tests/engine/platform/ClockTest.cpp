/*
 * Exercises date arithmetic, ISO 8601 text, the packed binary form, JSON conversion and the
 * replaceable clock. Tests that depend on local time first open a TzScope, which switches the
 * process to a fixed POSIX zone and switches back at the end of the scope. Local values must be
 * created after that scope opens, because their UTC offset comes from the zone in force. The clock
 * tests put a fake behind the static Clock calls, then check that the system clock is back once
 * the scope closes.
 */
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;

namespace {

// Central European rules as a POSIX TZ string, so no zone files are needed:
// +01:00, +02:00 from the last Sunday of March 01:00 UTC to the last Sunday of
// October 01:00 UTC.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Runs a scope in another time zone. The C library keeps its own copy of the zone, so changing TZ
// has to be followed by tzset, both on entry and after the old value returns.
class TzScope {
public:
    // Members are built before the body runs, so TZ already holds the new zone when tzset reads
    // it.
    explicit TzScope(const char* zone) : _env("TZ", zone) { tzset(); }

private:
    // Declared first so it runs last, once _env has put TZ back.
    struct Reload {
        ~Reload() { tzset(); }
    } _reload;
    test_platform::ScopedEnv _env;
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(DateTimeTest, CalendarFieldsAndTicks) {
    // 719,162 days lie between 0001-01-01 and 1970-01-01; times 86,400 seconds and 10,000,000
    // ticks a second this gives the number here.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // A second has 10,000,000 ticks, so adding 9,999,999 reaches the last tick before year 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime().GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2026, 12, 26).GetDayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2000, 2, 29).GetDayOfWeek(), DayOfWeek::Tuesday);

    struct Case {
        int y, mo, d, h, mi, s;
    };
    // The dates sit on edges of the calendar: the first day, a leap day in a century year
    // divisible by 400, the second before the Unix epoch, and the last day of year 9999.
    for (const Case& c : {Case{1, 1, 1, 0, 0, 0}, Case{1600, 2, 29, 12, 30, 45}, Case{1969, 12, 31, 23, 59, 59},
                          Case{2024, 2, 29, 5, 6, 7}, Case{2026, 12, 26, 5, 10, 8}, Case{9999, 12, 31, 23, 59, 59}}) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    }
    // 1900 is divisible by 100 but not by 400, so it has no 29 February.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime start = Utc(2026, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45.5 s crosses the year and lands on 2027-01-01 00:00:15.500; the kind must
    // survive the addition.
    DateTime later = start.AddSeconds(45.5);
    EXPECT_EQ(later.Year(), 2027);
    EXPECT_EQ(later.Second(), 15);
    EXPECT_EQ(later.Millisecond(), 500);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 45.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -45.5);
    EXPECT_EQ(start.AddDays(1).Day(), 1);
    EXPECT_LT(start, later);
    EXPECT_GT(later, start);
    EXPECT_EQ(start.AddSeconds(45.5), later);
    EXPECT_NE(start, later);
    // The limits hold for results as well as for constructor arguments: one day past 9999-12-31
    // and one second before year 1 both throw.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    // 1e300 seconds does not fit a 64-bit tick count, and converting such a double to an integer
    // is undefined, so the range has to be checked on the floating value.
    EXPECT_THROW(start.AddSeconds(1e300), std::out_of_range);
}

TEST(DateTimeTest, Iso8601WritesLikeTheJsonWriterAndReadsBack) {
    TzScope tz(kBerlin);
    struct Case {
        DateTime value;
        const char* text;
    };
    // Trailing zeros of the fraction are dropped: 5,000,000 ticks print as .5 and 120 ticks, which
    // are 12 microseconds, as .000012. A local value ends in its offset, a UTC value in Z, and an
    // unspecified one in nothing, which is how the parser gets the kind back.
    const Case cases[] = {
        {DateTime(2026, 12, 26, 5, 10, 8, DateTimeKind::Local).AddTicks(1'234'567), "2026-12-26T05:10:08.1234567+01:00"},
        {DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local).AddTicks(5'000'000), "2026-07-01T12:00:00.5+02:00"},
        {DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local), "2026-07-01T12:00:00+02:00"},
        {Utc(2026, 12, 26, 4, 10, 8).AddTicks(120), "2026-12-26T04:10:08.000012Z"},
        {DateTime(2026, 12, 26, 4, 10, 8), "2026-12-26T04:10:08"},
        {DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc), "0001-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        auto parsed = DateTime::ParseIso8601(c.text);
        // ASSERT stops here on a failed parse, since the lines below dereference the optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
        EXPECT_EQ(parsed->UtcOffsetSeconds(), c.value.UtcOffsetSeconds()) << c.text;
    }
}

TEST(DateTimeTest, Iso8601WithAnotherOffsetBecomesLocalTimeHere) {
    TzScope tz(kBerlin);
    // The three texts name one instant, 05:10:08 UTC: 10:40:08 minus 5:30, and 00:10:08 plus 5:00.
    // They also cover the offset forms with a colon, without one, and with hours alone.
    for (const char* text : {"2026-12-26T10:40:08.1234567+05:30", "2026-12-26T10:40:08.1234567+0530",
                             "2026-12-26T00:10:08.1234567-05"}) {
        auto parsed = DateTime::ParseIso8601(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
        EXPECT_EQ(parsed->ToIso8601(), "2026-12-26T06:10:08.1234567+01:00") << text;
    }
}

TEST(DateTimeTest, Iso8601RejectsMalformedText) {
    // Each text has one defect, such as eight fraction digits where seven are accepted above, hour
    // 24, or an offset cut off after its colon. The parser reports these with nullopt and does not
    // throw.
    for (const char* text :
         {"", "2026-12-26", "2026-12-26 05:10:08", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-26T24:00:00",
          "2026-12-26T05:10:08.", "2026-12-26T05:10:08.12345678", "2026-12-26T05:10:08+1:00", "2026-12-26T05:10:08+15:00",
          "2026-12-26T05:10:08Zjunk", "26-12-26T05:10:08", "2026-12-26T05:10:08+01:"})
        EXPECT_EQ(DateTime::ParseIso8601(text), std::nullopt) << text;
}

TEST(DateTimeTest, RepeatedHourKeepsItsTwoHalvesApart) {
    TzScope tz(kBerlin);
    // Clocks go back from 03:00 CEST to 02:00 CET at 01:00 UTC on 2026-10-25.
    DateTime first = Utc(2026, 10, 25, 0, 30).ToLocalTime();
    DateTime second = Utc(2026, 10, 25, 1, 30).ToLocalTime();
    EXPECT_EQ(first.ToIso8601(), "2026-10-25T02:30:00+02:00");
    EXPECT_EQ(second.ToIso8601(), "2026-10-25T02:30:00+01:00");
    // Both values show 02:30 on the wall, so the round trip can tell them apart only if the packed
    // form keeps the instant.
    EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).ToUniversalTime(), Utc(2026, 10, 25, 0, 30));
    EXPECT_EQ(DateTime::FromBinary(second.ToBinary()).ToUniversalTime(), Utc(2026, 10, 25, 1, 30));
    EXPECT_EQ(DateTime::ParseIso8601(second.ToIso8601())->ToUniversalTime(), Utc(2026, 10, 25, 1, 30));
    // Wall-clock arithmetic keeps the offset it had while that still fits.
    EXPECT_EQ(first.AddSeconds(600).UtcOffsetSeconds(), 7200);
    // 600 s lead to 02:40, which still exists at +02:00. 3600 s lead to 03:30, after the repeated
    // hour, where +01:00 is the only valid offset.
    EXPECT_EQ(first.AddSeconds(3600).UtcOffsetSeconds(), 3600);
    // A skipped wall time (02:30 on 2026-03-29) reads with the offset from before the gap.
    EXPECT_EQ(DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local).UtcOffsetSeconds(), 3600);
}

TEST(DateTimeTest, BinaryPacksTicksAndKind) {
    DateTime utc = Utc(2026, 12, 26, 5, 10, 8).AddTicks(1'234'567);
    // Ticks fill the low 62 bits and the kind the top two, with 01 for UTC. MaxTicks is below
    // 2^62, so the two parts cannot overlap.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (std::int64_t{1} << 62));
    EXPECT_EQ(DateTime(utc.Ticks()).ToBinary(), utc.Ticks());
    DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back, utc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.Ticks()).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, BinaryLocalPacksTheInstantAndReadsItInTheZoneHere) {
    DateTime local;
    std::int64_t packed = 0;
    {
        TzScope tz(kBerlin);
        local = DateTime(2026, 12, 26, 5, 10, 8, DateTimeKind::Local);
        packed = local.ToBinary();
        // The cast to unsigned makes the shift bring in zeros; the packed value is negative, and a
        // signed shift would copy its sign bit. The result 2 marks a local time.
        EXPECT_EQ(static_cast<std::uint64_t>(packed) >> 62, 2u);
        // The low bits hold the UTC instant, not the wall time: 05:10:08 at +01:00 is stored as
        // 04:10:08.
        EXPECT_EQ(packed & ((std::int64_t{1} << 62) - 1), Utc(2026, 12, 26, 4, 10, 8).Ticks());
        DateTime back = DateTime::FromBinary(packed);
        EXPECT_EQ(back, local);
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);

        // Just after midnight of year 1 the instant lies before year 1: it wraps and comes back.
        DateTime earliest = DateTime(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
        // At +01:00 the instant is 30 minutes before tick zero. With a zero or negative offset the
        // next check would not reach the wrapped case.
        ASSERT_EQ(earliest.UtcOffsetSeconds(), 3600);
        EXPECT_EQ(DateTime::FromBinary(earliest.ToBinary()), earliest);
    }
    // EST5 is five hours behind UTC with no summer time, so 04:10:08 UTC reads as 23:10:08 on the
    // day before.
    TzScope elsewhere("EST5");
    DateTime moved = DateTime::FromBinary(packed);
    EXPECT_EQ(moved.ToIso8601(), "2026-12-25T23:10:08-05:00");
    // The zone has changed since local was made, so this holds only if a DateTime carries the
    // offset it was given: 05:10:08 must still mean 04:10:08 UTC.
    EXPECT_EQ(moved.ToUniversalTime(), local.ToUniversalTime());
}

TEST(DateTimeTest, BinaryRejectsBitsThatAreNoDateTime) {
    TzScope tz("EST5");
    const std::int64_t utcBit = std::int64_t{1} << 62;
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromBinary(utcBit | (DateTime::MaxTicks + 1)), std::invalid_argument);
    // A payload of 2^62 minus 1,000 is an instant wrapped to 1,000 ticks before year 1. Five hours
    // behind UTC its local time is earlier still, so there is no date to return.
    EXPECT_THROW(DateTime::FromBinary(std::numeric_limits<std::int64_t>::min() | (utcBit - 1'000)),
                 std::invalid_argument);
    // Instant 0001-01-01 02:00 UTC is still year 0 in New York: refused, not moved by a day.
    EXPECT_THROW(DateTime::FromBinary(std::numeric_limits<std::int64_t>::min() | (2 * 3600 * DateTime::TicksPerSecond)),
                 std::invalid_argument);
}

TEST(DateTimeTest, JsonHoldsTheIsoText) {
    TzScope tz(kBerlin);
    DateTime local = DateTime(2026, 12, 26, 5, 10, 8, DateTimeKind::Local);
    engine::Json json = {{"QuestsStartDate", local}};
    EXPECT_EQ(json.dump(), R"({"QuestsStartDate":"2026-12-26T05:10:08+01:00"})");
    EXPECT_EQ(json["QuestsStartDate"].get<DateTime>(), local);
    // A JSON value of another type gives the same exception type as bad text, so callers need one
    // handler.
    EXPECT_THROW(engine::Json(5).get<DateTime>(), std::invalid_argument);
    try {
        engine::Json("yesterday").get<DateTime>();
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to quote the rejected text so that the bad value can be found in the
        // data.
        EXPECT_NE(std::string(e.what()).find("\"yesterday\""), std::string::npos) << e.what();
    }
}

TEST(ClockTest, FacadeReadsTheFakeUntilTheScopeEnds) {
    TzScope tz(kBerlin);
    auto fake = std::make_shared<engine::FakeClock>(DateTime(2026, 12, 26, 5, 0, 0, DateTimeKind::Local));
    {
        engine::ScopedClockSource scope(fake);
        EXPECT_EQ(Clock::LocalNow().ToIso8601(), "2026-12-26T05:00:00+01:00");
        EXPECT_EQ(Clock::UtcNow().ToIso8601(), "2026-12-26T04:00:00Z");
        // 86,400.25 s is one day and a quarter of a second, so the date moves and a fraction
        // appears.
        fake->Advance(86'400.25);
        EXPECT_EQ(Clock::LocalNow().ToIso8601(), "2026-12-27T05:00:00.25+01:00");
        // The fake accepts a UTC value too; 10:00 UTC in July reads as 12:00 at +02:00.
        fake->Set(Utc(2026, 7, 1, 10));
        EXPECT_EQ(Clock::LocalNow().ToIso8601(), "2026-07-01T12:00:00+02:00");
    }
    // The pointer form of dynamic_cast yields null for another type, so this fails if the fake is
    // still installed.
    EXPECT_EQ(dynamic_cast<engine::SystemClock*>(&Clock::Source()) != nullptr, true);
}

TEST(ClockTest, SystemClockFollowsTheMachine) {
    TzScope tz(kBerlin);
    engine::SystemClock clock;
    DateTime utc = clock.UtcNow();
    DateTime local = clock.LocalNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // std::time counts whole seconds and the clock was read earlier, so the comparison allows two
    // seconds.
    const double unixSeconds = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond, unixSeconds,
                2.0);
    EXPECT_NEAR(local.ToUniversalTime().SecondsSince(utc), 0.0, 2.0);
    // Either offset is right, depending on the season in which the test runs.
    EXPECT_TRUE(local.UtcOffsetSeconds() == 3600 || local.UtcOffsetSeconds() == 7200);
}

}  // namespace
