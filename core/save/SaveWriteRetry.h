#pragma once
// Paces the save cycle while writes keep failing: the auto-save waits longer
// after each cycle that wrote nothing (up to a minute), and the log gets the
// first failure in full, then one line a minute with the count, never a
// line per attempt.
#include <string>
#include <string_view>

#include "core/save/InternalSaveHandler.h"

namespace SaveSystem::Internal {

class SaveWriteRetry {
public:
    static constexpr double LongestWaitSeconds = 60.0;
    static constexpr double LogEverySeconds = 60.0;

    // Records one cycle's outcome at `now` (real seconds) and logs as due.
    void Record(const SaveOutcome& outcome, double now);

    bool failing() const { return _failedCycles > 0; }
    // The auto-save's next wait: the normal interval, doubled for each cycle
    // in a row that wrote nothing, at most a minute.
    double NextWait(double interval) const;

private:
    int _failedCycles = 0;  // cycles in a row with a failure
    int _emptyCycles = 0;   // of those, the trailing ones that wrote nothing
    int _unreported = 0;    // failures since the last log line
    double _lastLog = 0;
};

}  // namespace SaveSystem::Internal
