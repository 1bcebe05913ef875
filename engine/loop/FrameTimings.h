#pragma once
// Where the frames' time went, summed since the last Reset: the behaviours'
// callbacks phase by phase and each module over all its phases. Measured
// only while enabled (benchmarks, profiling), so a normal frame pays one
// flag check per phase.
#include <chrono>
#include <unordered_map>

namespace engine {

class EngineModule;

struct FrameTimings {
    using Clock = std::chrono::steady_clock;

    bool enabled = false;
    long long frames = 0;
    double fixedUpdate = 0;  // FixedUpdate callbacks and pending Starts of fixed steps
    double update = 0;       // pending Starts and Update
    double routines = 0;
    double lateUpdate = 0;
    double destroy = 0;      // end-of-frame destruction
    std::unordered_map<const EngineModule*, double> modules;

    void Reset() {
        frames = 0;
        fixedUpdate = update = routines = lateUpdate = destroy = 0;
        modules.clear();
    }
    // Runs `work`, adding its seconds to `slot` while enabled.
    template <class F> void Measure(double& slot, F&& work) {
        if (!enabled) {
            work();
            return;
        }
        const Clock::time_point start = Clock::now();
        work();
        slot += std::chrono::duration<double>(Clock::now() - start).count();
    }
};

}  // namespace engine
