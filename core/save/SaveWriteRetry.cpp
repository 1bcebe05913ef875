/*
 * Keeps two streaks from the outcomes handed to Record: failed cycles, which drive the log, and
 * cycles that wrote nothing, which drive the wait from NextWait. A partly failed cycle lengthens
 * the first and ends the second, so the auto-save returns to its normal interval while failures
 * are still being counted.
 */
#include "core/save/SaveWriteRetry.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/services/ZanthLogger.h"

namespace SaveSystem::Internal {

void SaveWriteRetry::Record(const SaveOutcome& outcome, double now) {
    if (outcome.ok()) {
        // The whole object is reset, so the next failure is logged in full again.
        if (_failedCycles > 0)
            ZanthLogger::LogMessage(fmt::format("Saving works again after {} failed save cycle(s)", _failedCycles));
        *this = SaveWriteRetry();
        return;
    }
    ++_failedCycles;
    _emptyCycles = outcome.written == 0 ? _emptyCycles + 1 : 0;
    if (_failedCycles == 1) {
        ZanthLogger::LogError(fmt::format("Could not save {}: {}. The game keeps the changes and tries again; the "
                                          "next failures are counted once a minute",
                                          fmt::join(outcome.failed, ", "), outcome.error));
        _lastLog = now;
        return;
    }
    ++_unreported;
    if (now - _lastLog < LogEverySeconds) return;
    ZanthLogger::LogError(fmt::format("Saving still fails: {} more failed save cycle(s) in the last minute ({})",
                                      _unreported, outcome.error));
    _unreported = 0;
    _lastLog = now;
}

double SaveWriteRetry::NextWait(double interval) const {
    if (_emptyCycles == 0) return interval;
    // With an interval of 5, three empty cycles give 5 * 8 = 40 and four give 80, cut to 60; an
    // interval of 90 stays 90.
    const double grown = interval * std::pow(2.0, std::min(_emptyCycles, 16));
    return std::min(std::max(grown, interval), std::max(LongestWaitSeconds, interval));
}

}  // namespace SaveSystem::Internal
