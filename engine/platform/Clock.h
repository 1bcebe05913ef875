#pragma once
// The device clocks behind one static facade, so tests can stand a settable
// clock in for the system's: engine::Clock::LocalNow() / UtcNow().
#include <cstdint>
#include <memory>

#include "engine/platform/DateTime.h"

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

// The real-time clock of the machine, local time in the process zone (TZ).
class SystemClock final : public IClock {
public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
};

// A clock that stands still until set or advanced. It keeps one instant, so the
// local and UTC readings always agree (local through the process zone).
class FakeClock final : public IClock {
public:
    // Starts at 2026-01-01 00:00 UTC.
    FakeClock();
    explicit FakeClock(DateTime now) { Set(now); }

    DateTime LocalNow() const override { return _utc.ToLocalTime(); }
    DateTime UtcNow() const override { return _utc; }

    // A local or unspecified value is read as local time, a UTC one as UTC.
    void Set(DateTime now);
    void Advance(double seconds) { _utc = _utc.AddSeconds(seconds); }

private:
    DateTime _utc;
};

class Clock {
public:
    static DateTime LocalNow() { return Source().LocalNow(); }
    static DateTime UtcNow() { return Source().UtcNow(); }
    // Milliseconds of a monotonic clock since an arbitrary start, wrapping as a
    // 32-bit count does; for seeds, never for dates.
    static std::int32_t TickCount();

    // nullptr goes back to the system clock.
    static void SetSource(std::shared_ptr<IClock> source);
    static IClock& Source();
};

// Puts a clock in place for one scope and restores the previous one after.
class ScopedClockSource {
public:
    explicit ScopedClockSource(std::shared_ptr<IClock> source);
    ~ScopedClockSource();
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    std::shared_ptr<IClock> _previous;
};

}  // namespace engine
