/*
 * Checks two timers that fill over time. An ActionPoint fills by itself each frame while a carrier
 * is inside, or without one if so configured, and starts over on completion. A Cleanable advances
 * only when its cleaning method is called, so those tests call it once after each frame.
 */
#include <gtest/gtest.h>

#include "operations/zones/ActionPoint.h"
#include "operations/zones/Cleanable.h"
#include "tests/operations/OperationsFixture.h"

using namespace operations_test;

namespace {

struct WorkZone : OperationsWorld {
    // A zone of `interval` seconds, counting its completions.
    ActionPoint& Zone(float interval, const std::string& extraFields = "") {
        // The extra fields are pasted straight after the interval, so they have to begin with a
        // comma.
        Build(R"([{"name": "Zone", "components": [{"type": "ActionPoint", "fields": {"_actionInterval": )" +
              std::to_string(interval) + extraFields + "}}]}]");
        auto& zone = Get<ActionPoint>("Zone");
        // Both records belong to the fixture and add up over all zones built within one test.
        zone.OnCompleted().Subscribe([this] { ++completions; });
        zone.OnProgressChanged().Subscribe([this](float ratio) { ratios.push_back(ratio); });
        return zone;
    }
    int completions = 0;
    std::vector<float> ratios;
};

TEST_F(WorkZone, FillsWhileACarrierStandsInsideAndKeepsProgressWhilePaused) {
    ActionPoint& zone = Zone(1.0f);
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(zone.Progress(), 0) << "nobody inside";

    zone.RegisterStaff(staff.gameObject());
    zone.RegisterStaff(staff.gameObject());
    EXPECT_EQ(zone.StaffCount(), 1) << "entering twice lists the carrier once";
    tw.StepSeconds(0.6);
    zone.SetIsPaused(true);
    const float kept = zone.Progress();
    tw.StepSeconds(2);
    EXPECT_FLOAT_EQ(zone.Progress(), kept);
    EXPECT_EQ(completions, 0);

    zone.SetIsPaused(false);
    // 0.6 s before the pause and 0.35 s now make 0.95 s, just short of the interval. The next 0.1
    // s carries it over.
    tw.StepSeconds(0.35);
    EXPECT_EQ(completions, 0);
    tw.StepSeconds(0.1);
    EXPECT_EQ(completions, 1) << "it completes once the remaining time has passed";
    EXPECT_LT(zone.Progress(), 0.1f);
    EXPECT_FLOAT_EQ(ratios.front(), 0);
    // The completing frame may overshoot by its own length, 1/60 of this one-second interval.
    for (float ratio : ratios) EXPECT_LE(ratio, 1.0f + 1.0f / 60);
}

TEST_F(WorkZone, LeavingResetsOnlyWithResetOnExitAndWithoutStaffFillsAlone) {
    struct Case {
        const char* fields;
        bool resets;
    } cases[] = {{R"(, "_resetOnExit": true)", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ActionPoint& zone = Zone(1.0f, c.fields);
        StaffBase& staff = Carrier("player", "Staff_Player", 5);
        zone.RegisterStaff(staff.gameObject());
        tw.StepSeconds(0.5);
        zone.UnregisterStaff(staff.gameObject());
        // No frame runs after the carrier leaves, so the reset has to happen in the call itself.
        EXPECT_EQ(zone.Progress() == 0, c.resets);
        // Removed along with the carrier, so that the next case finds only its own zone under this
        // name.
        engine::Destroy(zone.gameObject());
        engine::Destroy(staff.gameObject());
        tw.Step();
    }
    ActionPoint& lonely = Zone(0.5f, R"(, "_withoutStaff": true)");
    // Completions fall at about 0.5 s and 1.0 s, and the remaining 0.1 s is progress towards a
    // third. The cases above stopped halfway and added none.
    tw.StepSeconds(1.1);
    EXPECT_EQ(completions, 2);
    EXPECT_GT(lonely.Progress(), 0);
}

TEST_F(WorkZone, ACarrierDestroyedOrDisabledInsideStopsTheFill) {
    ActionPoint& zone = Zone(1.0f);
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    zone.RegisterStaff(staff.gameObject());
    tw.StepSeconds(0.3);
    // Only the component is switched off; the carrier's object stays active and never leaves the
    // zone by itself.
    staff.SetEnabled(false);
    const float kept = zone.Progress();
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(zone.Progress(), kept);
    EXPECT_EQ(zone.StaffCount(), 0);

    StaffBase& other = Carrier("other", "Staff_Player", 5);
    zone.RegisterStaff(other.gameObject());
    // Destroyed before a frame has passed, so this carrier must add nothing to the kept progress.
    engine::Destroy(other.gameObject());
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(zone.Progress(), kept);
}

TEST_F(WorkZone, AZeroIntervalCompletesEveryFrameWithoutDividingByZero) {
    ActionPoint& zone = Zone(0.0f);
    StaffBase& staff = Carrier("player", "Staff_Player", 5);
    zone.RegisterStaff(staff.gameObject());
    tw.Step(3);
    EXPECT_EQ(completions, 3);
    // An exact match with 0 or 1 also rejects the NaN or infinity that a division by the zero
    // interval would give.
    for (float ratio : ratios) EXPECT_TRUE(ratio == 0 || ratio == 1) << ratio;
}

struct CleanableFlag : OperationsWorld {
    Cleanable& Flag(float timeToClean) {
        Build(R"([{"name": "Flag", "components": [{"type": "Cleanable", "fields": {"_timeToClean": )" +
              std::to_string(timeToClean) + "}}]}]");
        return Get<Cleanable>("Flag");
    }
};

// The fill runs 0 to 1 over `_timeToClean` seconds of cleaning, whatever that time is.
TEST_F(CleanableFlag, TakesItsTimeToCleanAndFillsFromZeroToOne) {
    for (float seconds : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(seconds);
        Cleanable& flag = Flag(seconds);
        std::vector<float> fills;
        int cleaned = 0;
        flag.BeingCleaned().Subscribe([&](float p) { fills.push_back(p); });
        flag.GotClean().Subscribe([&] { ++cleaned; });
        flag.Cleaning();
        EXPECT_TRUE(fills.empty()) << "a clean flag needs no cleaning";
        flag.GetDirty();
        // Seconds turned into frames at 60 per second, with 0.5 added so that the cast rounds: 0.5
        // s gives 30.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames - 1; ++i) {
            tw.Step();
            flag.Cleaning();
        }
        EXPECT_FALSE(flag.IsClean()) << "a frame short";
        tw.Step();
        flag.Cleaning();
        EXPECT_TRUE(flag.IsClean());
        EXPECT_EQ(cleaned, 1);
        // With 60 frames, index 29 holds the 30th report, and 30/60 is one half.
        EXPECT_NEAR(fills[frames / 2 - 1], 0.5f, 0.02f);
        EXPECT_FLOAT_EQ(fills.back(), 1.0f);
        engine::Destroy(flag.gameObject());
        tw.Step();
    }
    // With no time to wait for, a single call finishes the cleaning before any frame has run.
    Cleanable& instant = Flag(0);
    instant.GetDirty();
    instant.Cleaning();
    EXPECT_TRUE(instant.IsClean());
}

}  // namespace
