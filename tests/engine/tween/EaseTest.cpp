/*
 * Checks EaseValue, which maps an ease, a time from 0 to 1 and optional shape arguments to a
 * progress value. A table pins fixed points of the curves, two tests vary the shape arguments, and
 * a final loop checks both ends of the enum's range. The third argument is the amplitude for
 * elastic eases and the overshoot for back eases; the fourth is the elastic period. Progress may
 * leave the 0 to 1 range, as back and elastic values here do.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Reference values worked out by hand from the standard Penner formulas.
TEST(EaseTest, KnownPointsOfEveryFamily) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Related curves can be checked against each other by mirroring: InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.13397460f},  // 1 - sqrt(3)/2
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.08769750f},  // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.25f, -0.09968184f},  // overshoot * 1.525
        {Ease::OutBounce, 0.2f, 0.3025f},        // 7.5625 t^2
        {Ease::OutBounce, 0.5f, 0.765625f},      // second arc
        {Ease::OutBounce, 0.8f, 0.94f},          // third arc
        {Ease::OutBounce, 0.95f, 0.98453125f},  // last arc
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, ElasticAmplitudeAndPeriod) {
    // Amplitude 1, period 0.3: the phase shift is p/4 and sin(5pi/6) = 1/2.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1, 0.3f), 1.015625f, 1e-6f);
    // The in curve mirrors the out curve: 1 - 1.015625 = -0.015625.
    EXPECT_NEAR(EaseValue(Ease::InElastic, 0.5f, 1, 0.3f), -0.015625f, 1e-6f);
    // In-out with its default period 0.45: -0.5 * 2^-5 * sin(-0.6125 * 2pi / 0.45).
    EXPECT_NEAR(EaseValue(Ease::InOutElastic, 0.25f, 1, 0), 0.01196944f, 1e-6f);
    // An amplitude below 1 counts as 1.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 0.2f, 0.3f), 1.015625f, 1e-6f);
    // A bigger amplitude swings further.
    EXPECT_GT(std::abs(EaseValue(Ease::OutElastic, 0.1f, 3, 0.3f) - 1), std::abs(EaseValue(Ease::OutElastic, 0.1f, 1, 0.3f) - 1));
}

TEST(EaseTest, OvershootShapesTheBackEases) {
    // Overshoot 1: (t-1)^2 * (2(t-1) + 1) + 1 is exactly 1 at t = 0.5.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 1.0f), 1.0f, 1e-6f);
    // An explicit zero is used as given instead of falling back to the default overshoot, leaving
    // t^3 = 0.125.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f) << "no overshoot is a cubic";
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum running without gaps from Linear to InOutBounce; an ease placed outside
    // that span would go unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The plain exponential formula gives 2^-10, about 0.001, at t = 0, which this tolerance
        // rejects, so the ends must be hit more exactly.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << "ease " << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << "ease " << e;
    }
}

}  // namespace
