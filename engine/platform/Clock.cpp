/*
 * Reads the machine's real-time and monotonic clocks and holds the one replaceable source behind
 * Clock. An empty slot means the system clock, which Source creates on demand so that it can
 * return a reference. ScopedClockSource saves the slot, replaces it and later puts it back, so
 * nested scopes have to end in reverse order.
 */
#include "engine/platform/Clock.h"

#include <ctime>

namespace engine {
namespace {

std::shared_ptr<IClock>& SourceSlot() {
    static std::shared_ptr<IClock> source;
    return source;
}

std::int64_t UnixTicksNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * DateTime::TicksPerSecond + now.tv_nsec / 100;
}

}  // namespace

DateTime SystemClock::LocalNow() const { return DateTime::FromUnixTicks(UnixTicksNow(), DateTimeKind::Local); }
DateTime SystemClock::UtcNow() const { return DateTime::FromUnixTicks(UnixTicksNow(), DateTimeKind::Utc); }

FakeClock::FakeClock() : _utc(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc) {}

void FakeClock::Set(DateTime now) { _utc = now.ToUniversalTime(); }

std::int32_t Clock::TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    // Keeps the low 32 bits, so the count turns negative after 2^31 ms, about 24.8 days.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

void Clock::SetSource(std::shared_ptr<IClock> source) { SourceSlot() = std::move(source); }

IClock& Clock::Source() {
    auto& slot = SourceSlot();
    if (!slot) slot = std::make_shared<SystemClock>();
    return *slot;
}

// The slot is copied before it is replaced; a null copy restores the system clock.
ScopedClockSource::ScopedClockSource(std::shared_ptr<IClock> source) : _previous(SourceSlot()) {
    Clock::SetSource(std::move(source));
}

ScopedClockSource::~ScopedClockSource() { Clock::SetSource(std::move(_previous)); }

}  // namespace engine
