/*
 * Checks, frame by frame, how a progress trigger waits out its delay, fills while a body stands in
 * the zone, and ends its run when the body leaves, the trigger is disabled or progress reaches 1.
 * MakeZone builds the scene from JSON and sends the trigger's events and one callback wired in the
 * data to a single journal, so their relative order can be checked. A frame lasts an eighth of a
 * second, so at 0.5 a second each one adds 0.0625.
 */
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/triggers/ProgressTrigger.h"
#include "tests/core/triggers/TriggerFixture.h"

using engine::GameObject;
using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace triggers_test;

namespace {

// Stream output drops trailing zeros, so values read as 1 or 0.0625, where std::to_string would
// give 1.000000 and 0.062500.
std::string Num(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A zone whose ProgressTrigger waits 1 s, then fills at 0.5 a second; every
// progress event and wired callback goes to the journal with its frame.
struct ProgressScene : TriggerScene {
    ProgressTrigger& MakeZone(bool resetOnComplete, bool resetOnExit = false) {
        Build(Json::array({
            {{"id", "rec"}, {"name", "rec"}, {"components", {{{"type", "Recorder"}}}}},
            Zone("zone", {{"type", "SimpleTrigger"}, {"fields", {{"_triggerType", 4}}}},
                 Json::array({{{"type", "ProgressTrigger"},
                               {"fields",
                                {{"_delay", 1.0},
                                 {"_progressPerSecond", 0.5},
                                 {"_resetOnComplete", resetOnComplete},
                                 {"_resetOnExit", resetOnExit},
                                 {"_onProgressCompleted", {{{"target", "rec/Recorder"}, {"method", "Completed"}}}}}}}})),
        }));
        // The recorder writes to the same journal as the events below, but without a frame number:
        // its line is just the callback's text.
        Get<Recorder>("rec").journal = &journal;
        auto& progress = Get<ProgressTrigger>("zone");
        progress.ProgressBegan().Subscribe([this] { Write("began"); });
        progress.ProgressCompleted().Subscribe([this] { Write("completed"); });
        progress.ProgressChanged().Subscribe([this](float p) { Write("changed " + Num(p)); });
        progress.ProgressCancelled().Subscribe([this](float p) { Write("cancelled " + Num(p)); });
        return progress;
    }
    void Write(const std::string& what) { journal.push_back(Frame() + " " + what); }
    // Entries of the journal that name `what`.
    std::vector<std::string> Only(const std::string& what) const {
        // Matches anywhere in a line, so completed finds both the event's line and the wired
        // callback's.
        std::vector<std::string> out;
        for (const auto& line : journal)
            if (line.find(what) != std::string::npos) out.push_back(line);
        return out;
    }
};

// The scene is a struct apart from the fixture so that the last test can build a new one for each
// case.
struct ProgressTriggers : testing::Test, ProgressScene {};

TEST_F(ProgressTriggers, FillsAfterTheDelayAndCompletesOnce) {
    ProgressTrigger& progress = MakeZone(false);
    Body("player", {0.5f, 0, 0});  // inside from frame 0's step
    Step(30);
    // Frame 7 ends 1 s of standing inside and already adds its frame of
    // progress (0.0625); 15 more frames reach 1 at frame 22.
    EXPECT_THAT(Only("began"), ElementsAre("7 began"));
    // The event's subscribers hear of completion before the callback wired in the data does.
    EXPECT_THAT(Only("completed"), ElementsAre("22 completed", "completed callback"));
    EXPECT_THAT(Only("changed 0.0625"), ElementsAre("7 changed 0.0625"));
    EXPECT_THAT(Only("changed 1"), ElementsAre("22 changed 1"));
    EXPECT_THAT(Only("cancelled"), IsEmpty());
    EXPECT_EQ(progress.Progress(), 1.0f);
}

TEST_F(ProgressTriggers, ResetOnCompleteCancelsAtTheLastValueThenStartsAgain) {
    ProgressTrigger& progress = MakeZone(true);
    Body("player", {0.5f, 0, 0});
    // Runs frames 0 to 21. Frames 7 to 21 are 15 steps of 0.0625, so progress stands at 0.9375 and
    // the next frame completes it.
    Step(22);
    journal.clear();
    Step(2);
    // The cancel reports 0.9375, the value before the completing step, not 1. The body is still
    // inside, so the next run begins on the very next frame, without a second delay.
    EXPECT_THAT(journal, ElementsAre("22 completed", "completed callback", "22 cancelled 0.9375", "22 changed 0",
                                     "23 began", "23 changed 0.0625"));
    EXPECT_FLOAT_EQ(progress.Progress(), 0.0625f);
}

TEST_F(ProgressTriggers, LeavingCancelsAtTheProgressReached) {
    ProgressTrigger& progress = MakeZone(false);
    GameObject& player = Body("player", {0.5f, 0, 0});
    Step(12);  // progress 0.3125 after frame 11
    journal.clear();
    // Outside the zone. The run ends on the next frame, and the nine frames after that must add
    // nothing.
    player.transform().SetPosition({5, 0, 0});
    Step(10);
    EXPECT_THAT(journal, ElementsAre("12 cancelled 0.3125", "12 changed 0"));
    EXPECT_EQ(progress.Progress(), 0.0f);
    EXPECT_FALSE(progress.IsTriggered());
}

TEST(ProgressTrigger, EnablingAndDisablingEndTheRun) {
    struct Case {
        bool resetOnExit;
        std::vector<std::string> onDisable;
    };
    // Five frames of filling, 7 to 11, give 0.3125. Without the reset, disabling reports that
    // value as changed and then cancelled. With it, the exit first cancels at 0.3125 and sets
    // progress to 0, and the disabling then cancels once more at 0.
    const Case cases[] = {
        {false, {"12 changed 0.3125", "12 cancelled 0.3125"}},
        {true, {"12 cancelled 0.3125", "12 changed 0", "12 cancelled 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resetOnExit);
        ProgressScene s;
        ProgressTrigger& progress = s.MakeZone(false, c.resetOnExit);
        s.Body("player", {0.5f, 0, 0});
        s.Step(12);
        s.journal.clear();
        progress.SetEnabled(false);
        // No step comes between, so these events are raised inside SetEnabled itself.
        EXPECT_THAT(s.journal, testing::ElementsAreArray(c.onDisable));
        // Enabled again with the body still inside: no enter, so no new run.
        progress.SetEnabled(true);
        s.journal.clear();
        s.Step(10);
        EXPECT_THAT(s.journal, IsEmpty());
        EXPECT_FALSE(progress.IsTriggered());
    }
}

}  // namespace
