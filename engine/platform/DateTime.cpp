/*
 * Represents a date-time as 100-nanosecond ticks of its own wall clock since 0001-01-01, with a
 * kind and, for local values, a UTC offset. A known instant gets its offset straight from the time
 * zone, while a bare wall time goes through ResolveOffset, because it can fit two offsets or none.
 * Arithmetic moves the wall ticks and resolves the offset again, preferring the old one. ISO text
 * and a packed 64-bit form carry values in and out, and JSON uses the text.
 */
#include "engine/platform/DateTime.h"

#include <ctime>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/Json.h"

namespace engine {
namespace {

// The packed form keeps ticks in the low 62 bits and the kind in the top two. MaxTicks, about
// 3.16e18, fits below 2^62, about 4.61e18, with room to spare.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr int kSecondsPerDay = 86'400;

// Plain division rounds towards zero, which puts times before 1970 in the wrong second: -1 / 10 is
// 0, but the floor is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm,
// shifted from the Unix epoch).
std::int64_t DayNumber(int year, int month, int day) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Gives the days before a month counted from March without a table: May is 2, and (306 + 2) /
    // 5 = 61, the days of March and April.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The first constant moves the count from 0000-03-01 to 1970, the second from 1970 to
    // 0001-01-01. For 0001-01-01 itself doe is 306, and the sum is 0.
    return era * 146'097 + doe - 719'468 + 719'162;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDayNumber(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber - 719'162 + 719'468;
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    // Takes the leap days out before dividing. On the last day of an era, doe = 146,096, this is
    // 145,999 / 365 = 399; without the last term it would reach 400, a year outside the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February of the next civil year,
    // which the return adds back.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// UTC offset of the process time zone at an instant (seconds since 1970 UTC).
int OffsetAtUnixSeconds(std::int64_t seconds) {
    // Re-read TZ each time, so a zone change (and a test's TZ) takes effect.
    tzset();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // An instant the C library cannot convert is treated as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// The offset a wall-clock time has in the process zone. In the repeated hour
// both offsets fit: `preferred` wins when it is one of them, else the later
// instant (standard time); in the skipped hour none fits and the offset from
// before the gap is used.
int ResolveOffset(std::int64_t wallSeconds, std::optional<int> preferred) {
    // The wall time is read as if it were UTC, which is off by the zone's offset. Looking a day to
    // either side as well finds the offsets before and after a nearby change.
    const std::array<int, 3> candidates{OffsetAtUnixSeconds(wallSeconds - kSecondsPerDay),
                                        OffsetAtUnixSeconds(wallSeconds),
                                        OffsetAtUnixSeconds(wallSeconds + kSecondsPerDay)};
    std::optional<int> best;
    for (int offset : candidates) {
        // A candidate fits only if the instant it implies really has that offset.
        if (OffsetAtUnixSeconds(wallSeconds - offset) != offset) continue;
        if (preferred && offset == *preferred) return offset;
        // When clocks go back from +02:00 to +01:00, 02:30 fits both 7200 and 3600; the smaller
        // offset gives the later instant.
        if (!best || offset < *best) best = offset;
    }
    // When clocks go forward from +01:00, 02:30 fits nothing and takes +01:00 from the day before.
    return best ? *best : candidates[0];
}

void CheckRange(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range("date-time outside 0001-01-01 .. 9999-12-31");
}

// Reads `count` decimal digits at `pos`, advancing it.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t count) {
    // On failure pos stays where it was, here and for a non-digit below.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    CheckRange(ticks);
    // LocalFromWallTicks passes an explicit offset to its result, so this constructor does not
    // call itself again.
    if (kind == DateTimeKind::Local) _offsetSeconds = LocalFromWallTicks(ticks)._offsetSeconds;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    // The month is tested before DaysInMonth uses it as an array index, so the order of these
    // tests matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range(fmt::format("no such date-time: {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day,
                                            hour, minute, second));
    _ticks = DayNumber(year, month, day) * TicksPerDay + (hour * 3600 + minute * 60 + second) * TicksPerSecond;
    if (kind == DateTimeKind::Local) _offsetSeconds = LocalFromWallTicks(_ticks)._offsetSeconds;
}

DateTime DateTime::FromUnixTicks(std::int64_t unixTicks, DateTimeKind kind) {
    std::int64_t ticks = unixTicks + UnixEpochTicks;
    int offset = 0;
    if (kind == DateTimeKind::Local) {
        // An instant has exactly one offset, so nothing needs resolving; the floor keeps fractions
        // before 1970 in their own second.
        offset = OffsetAtUnixSeconds(FloorDiv(unixTicks, TicksPerSecond));
        ticks += offset * TicksPerSecond;
    }
    // The check follows the shift because the stored wall ticks, not the instant, must be in
    // range.
    CheckRange(ticks);
    return DateTime(ticks, kind, offset);
}

DateTime DateTime::LocalFromWallTicks(std::int64_t ticks, std::optional<int> preferred) {
    return DateTime(ticks, DateTimeKind::Local,
                    ResolveOffset(FloorDiv(ticks - UnixEpochTicks, TicksPerSecond), preferred));
}

std::int64_t DateTime::UtcTicks() const {
    // The result is not range-checked: early on 0001-01-01 east of UTC it is negative, which
    // ToBinary handles and ToUniversalTime rejects.
    return _kind == DateTimeKind::Local ? _ticks - _offsetSeconds * TicksPerSecond : _ticks;
}

int DateTime::Year() const { return CivilFromDayNumber(_ticks / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDayNumber(_ticks / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDayNumber(_ticks / TicksPerDay).day; }
// The ticks are never negative, so plain division and remainder are enough for the time fields.
int DateTime::Hour() const { return static_cast<int>(_ticks / (3600 * TicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(_ticks / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const { return static_cast<DayOfWeek>((_ticks / TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const {
    std::int64_t midnight = _ticks - _ticks % TicksPerDay;
    // Midnight can have another offset than the time itself if the clocks changed that day.
    if (_kind == DateTimeKind::Local) return LocalFromWallTicks(midnight, _offsetSeconds);
    return DateTime(midnight, _kind, 0);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result = 0;
    // A sum beyond 64 bits is reported through CheckRange, like any other result out of range.
    if (__builtin_add_overflow(_ticks, ticks, &result)) CheckRange(-1);
    CheckRange(result);
    // Adding 24 hours to a local value keeps the same wall time even across a clock change, so the
    // real time elapsed may be 23 or 25 hours.
    if (_kind == DateTimeKind::Local) return LocalFromWallTicks(result, _offsetSeconds);
    return DateTime(result, _kind, 0);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = seconds * static_cast<double>(TicksPerSecond);
    // llround needs a value that fits 64 bits. The limit of 4e18 lies below that and above
    // MaxTicks, so no valid result is refused; NaN and infinity end here too.
    if (!std::isfinite(ticks) || std::fabs(ticks) > 4e18) CheckRange(-1);
    return AddTicks(std::llround(ticks));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Compares stored wall ticks without regard to kind or offset, so both values should be of the
    // same kind and offset for a true elapsed time.
    return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    switch (_kind) {
        case DateTimeKind::Utc: return *this;
        case DateTimeKind::Local: {
            std::int64_t utc = UtcTicks();
            CheckRange(utc);
            return DateTime(utc, DateTimeKind::Utc, 0);
        }
        // An unspecified value is read as local time; the second call sees a local kind and ends
        // there.
        default: return LocalFromWallTicks(_ticks).ToUniversalTime();
    }
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // An unspecified value is read as UTC here, while ToUniversalTime reads it as local, so the
    // two do not undo each other for that kind.
    return FromUnixTicks(_ticks - UnixEpochTicks, DateTimeKind::Local);
}

std::string DateTime::ToIso8601() const {
    Civil date = CivilFromDayNumber(_ticks / TicksPerDay);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(),
                                   Minute(), Second());
    int fraction = static_cast<int>(_ticks % TicksPerSecond);
    if (fraction != 0) {
        int digits = 7;
        // Trailing zeros go, and the digit count keeps the leading ones: 5,000,000 ticks become
        // ".5" and 500 become ".00005".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += fmt::format(".{:0{}}", fraction, digits);
    }
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        // The sign is written apart from the size: -12,600 seconds are 210 minutes, hence
        // "-03:30".
        int minutes = std::abs(_offsetSeconds) / 60;
        text += fmt::format("{}{:02}:{:02}", _offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    auto day = Digits(text, pos, 2);
    if (!day || !Expect(text, pos, 'T')) return std::nullopt;
    auto hour = Digits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return std::nullopt;
    auto minute = Digits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) return std::nullopt;
    auto second = Digits(text, pos, 2);
    if (!second) return std::nullopt;

    std::int64_t fraction = 0;
    // Expect moves on only when it matches, so a missing fraction leaves pos ready for the zone.
    if (Expect(text, pos, '.')) {
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".25" becomes 2,500,000.
        for (; digits < 7; ++digits) fraction *= 10;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int offsetSeconds = 0;
    if (Expect(text, pos, 'Z')) {
        kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        auto offsetHours = Digits(text, pos, 2);
        if (!offsetHours) return std::nullopt;
        int offsetMinutes = 0;
        if (pos < text.size()) {
            // The result is ignored on purpose: "+05:30", "+0530" and "+05" are all accepted.
            Expect(text, pos, ':');
            auto m = Digits(text, pos, 2);
            if (!m) return std::nullopt;
            offsetMinutes = *m;
        }
        if (*offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
        kind = DateTimeKind::Local;
        offsetSeconds = sign * (*offsetHours * 3600 + offsetMinutes * 60);
    }
    // Leftover text makes the whole value invalid.
    if (pos != text.size()) return std::nullopt;

    // Digits checks only the form, so dates such as February 30 first fail in the constructor; its
    // exception becomes an empty result.
    try {
        DateTime wall(*year, *month, *day, *hour, *minute, *second);
        std::int64_t ticks = wall._ticks + fraction;
        // The written offset only fixes the instant; the value then takes the process zone's
        // offset. Thus 12:00+02:00 becomes 11:00+01:00 in a zone one hour ahead of UTC.
        if (kind == DateTimeKind::Local)
            return FromUnixTicks(ticks - offsetSeconds * TicksPerSecond - UnixEpochTicks, DateTimeKind::Local);
        return DateTime(ticks, kind, 0);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        std::int64_t utc = UtcTicks();
        // An instant before year 1 (a local time early on 0001-01-01 east of
        // UTC) wraps into the top day of the range; FromBinary unwraps it.
        if (utc < 0) utc += kTicksCeiling;
        // Local values are packed as UTC instants, so reading them in another zone keeps the
        // instant and changes the wall time.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) |
                                     (static_cast<std::uint64_t>(_kind) << 62));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalBit) != 0) {
        // Ticks within a day of the ceiling lie far above MaxTicks, so they can only be wrapped
        // negative instants.
        if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        // The day of slack admits instants just outside the range that the zone's offset may bring
        // back inside; the wall time is checked after that.
        if (ticks >= -TicksPerDay && ticks <= MaxTicks + TicksPerDay) {
            const int offset = OffsetAtUnixSeconds(FloorDiv(ticks - UnixEpochTicks, TicksPerSecond));
            const std::int64_t wall = ticks + offset * TicksPerSecond;
            if (wall >= 0 && wall <= MaxTicks) return DateTime(wall, DateTimeKind::Local, offset);
        }
        throw std::invalid_argument(
            fmt::format("packed date-time {:#018x} is a local time outside 0001..9999 in this time zone", bits));
    }
    if (ticks > MaxTicks)
        throw std::invalid_argument(fmt::format("packed date-time {:#018x} has ticks beyond 9999-12-31", bits));
    // The local bit is clear by now, so the shift leaves only 0 or 1.
    return DateTime(ticks, (bits >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified, 0);
}

void to_json(nlohmann::ordered_json& json, const DateTime& value) { json = value.ToIso8601(); }

void from_json(const nlohmann::ordered_json& json, DateTime& value) {
    if (!json.is_string())
        throw std::invalid_argument(fmt::format("expected an ISO 8601 date-time text, got {}", JsonTypeName(json)));
    auto parsed = DateTime::ParseIso8601(json.get_ref<const std::string&>());
    if (!parsed)
        throw std::invalid_argument(
            fmt::format("not an ISO 8601 date-time: \"{}\"", json.get_ref<const std::string&>()));
    // Assigned last, so value keeps its old content when the input is rejected.
    value = *parsed;
}

}  // namespace engine
