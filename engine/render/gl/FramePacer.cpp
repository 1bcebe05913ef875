#include "engine/render/gl/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::Rate(const FrameRateInputs& in) {
    if (!in.visible) return kHiddenRate;
    // With vertical sync the swap paces; the limiter then only caps a little
    // above the display's rate, for drivers that accept a swap interval and
    // don't block (virtual displays).
    const double refresh = std::max(in.refreshRate, 1);
    const double full = in.targetFrameRate > 0 ? in.targetFrameRate : refresh * (in.vsync ? 1.1 : 1.0);
    return in.focused ? full : std::min(full, kUnfocusedRate);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, double fps) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (_deadline < now - period) _deadline = now;
    _deadline += period;
    return _deadline;
}

}  // namespace engine
