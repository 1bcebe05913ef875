// The window's frame pacing: the rate for each window state, and deadlines
// that step by the period without racing back after a slow frame.
#include <gtest/gtest.h>

#include "engine/render/gl/FramePacer.h"

using engine::FramePacer;
using engine::FrameRateInputs;

namespace {

TEST(FramePacerTest, RateFollowsTheWindowsState) {
    struct Case {
        const char* what;
        FrameRateInputs in;
        double fps;
    };
    const Case cases[] = {
        {"shown, no vsync", {-1, 60, false, true, true}, 60},
        {"shown, vsync caps a little above the display", {-1, 60, true, true, true}, 66},
        {"shown, the settings' target", {45, 60, true, true, true}, 45},
        {"no refresh rate known", {-1, 0, false, true, true}, 1},
        {"behind other windows", {-1, 144, false, true, false}, FramePacer::kUnfocusedRate},
        {"behind other windows, a lower target stays", {20, 60, false, true, false}, 20},
        {"minimised or hidden", {-1, 144, true, false, true}, FramePacer::kHiddenRate},
        {"minimised, whatever the target", {240, 60, false, false, false}, FramePacer::kHiddenRate},
    };
    for (const Case& c : cases) EXPECT_NEAR(FramePacer::Rate(c.in), c.fps, 1e-9) << c.what;
}

TEST(FramePacerTest, DeadlinesStepByThePeriodAndRestartAfterASlowFrame) {
    using namespace std::chrono;
    FramePacer pacer;
    const FramePacer::Clock::time_point t0{seconds(100)};
    const auto at = [&](double s) { return t0 + duration_cast<FramePacer::Clock::duration>(duration<double>(s)); };
    const auto near = [](FramePacer::Clock::time_point a, FramePacer::Clock::time_point b) {
        return std::abs(duration<double>(a - b).count()) < 1e-6;
    };
    EXPECT_TRUE(near(pacer.Next(t0, 10), at(0.1)));
    EXPECT_TRUE(near(pacer.Next(at(0.1), 10), at(0.2)));
    // Done early: the next deadline still a whole period after the last one.
    EXPECT_TRUE(near(pacer.Next(at(0.15), 10), at(0.3)));
    // A frame a little late keeps the beat...
    EXPECT_TRUE(near(pacer.Next(at(0.35), 10), at(0.4)));
    // ...one far behind starts again from now rather than racing to catch up.
    EXPECT_TRUE(near(pacer.Next(at(2.0), 10), at(2.1)));
    // Back to full rate from the slow background one at once.
    EXPECT_TRUE(near(pacer.Next(at(2.1), 60), at(2.1 + 1.0 / 60)));
}

}  // namespace
