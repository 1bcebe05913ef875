#pragma once
// A calendar date-time: 100-ns ticks since 0001-01-01 00:00 plus a kind (local,
// UTC or unspecified), with the ISO 8601 text and 64-bit packed forms that save
// values use.
//
// Local values read as the device's wall clock in the process time zone (TZ).
// Arithmetic, differences and comparisons work on the ticks as they stand, so
// compare values of one kind (convert with ToUniversalTime/ToLocalTime first).
// A local value also remembers its UTC offset, so the repeated hour at the end
// of daylight saving time keeps telling its two halves apart.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01 00:00
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range on a day or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The instant `unixTicks` (100 ns since 1970-01-01 UTC) as a UTC or a local value.
    static DateTime FromUnixTicks(std::int64_t unixTicks, DateTimeKind kind);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    // Seconds east of UTC for local values, 0 otherwise.
    int UtcOffsetSeconds() const { return _offsetSeconds; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DayOfWeek GetDayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;

    // Throw std::out_of_range when the result leaves 0001..9999.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    // this − earlier, in seconds.
    double SecondsSince(const DateTime& earlier) const;

    // Unspecified values are taken as local by ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "2026-12-26T05:10:08.1234567+01:00" for local values, "...Z" for UTC and no
    // suffix for unspecified ones; the fraction drops its trailing zeros (and the
    // dot when it is zero), as the JSON writer does.
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes (1 to 7 fraction digits; an offset as +HH:mm,
    // +HHmm or +HH). A value with an offset becomes local time in this process's
    // zone, "Z" gives UTC, no suffix unspecified. nullopt on anything else.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Ticks in bits 0..61, kind in bits 62..63 (01 UTC, 10 local). A local value
    // packs its UTC ticks, wrapped into the top of the 62-bit range when that
    // instant falls before year 1, and unpacks as the same instant in this
    // process's zone; that is what the common packed form does.
    std::int64_t ToBinary() const;
    // Throws std::invalid_argument when the bits do not hold a date-time between
    // 0001 and 9999 (a local value whose wall clock here would leave that range
    // is refused too, rather than moved by a day).
    static DateTime FromBinary(std::int64_t data);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a._ticks <=> b._ticks; }

private:
    DateTime(std::int64_t ticks, DateTimeKind kind, int offsetSeconds)
        : _ticks(ticks), _kind(kind), _offsetSeconds(offsetSeconds) {}
    // A local value at the wall-clock ticks, its offset looked up in the zone;
    // `preferred` wins when it is one of the valid offsets for that wall time.
    static DateTime LocalFromWallTicks(std::int64_t ticks, std::optional<int> preferred = std::nullopt);
    std::int64_t UtcTicks() const;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    int _offsetSeconds = 0;
};

// JSON: the ISO 8601 text. Reading anything else throws std::invalid_argument.
void to_json(nlohmann::ordered_json& json, const DateTime& value);
void from_json(const nlohmann::ordered_json& json, DateTime& value);

}  // namespace engine
