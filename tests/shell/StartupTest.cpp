/*
 * Boots the game and follows it through level loads, the loading screen, play time, saving and
 * quitting. The in-process tests boot a world, step it by simulated time, and then look at static
 * events, the active level or the stored JSON. A level load takes several frames, so a test has to
 * step the world before it can expect the new level. The last test starts the built program itself
 * as a child process on a data directory and judges it by its output, exit status and preference
 * file.
 */
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/save/SaveManager.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"
#include "shell/PlayTimeCounter.h"
#include "shell/SceneLoader.h"
#include "shell/UI_LoadingScreen.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/SaveProbe.h"

using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::SaveProbe;
using testing_support::TestWorld;

namespace {

using GameStart = testing_support::GameBoot;

TEST_F(GameStart, FirstStartLoadsLevelOneAndARestartReadsItsSaveBack) {
    AddSaveProbes();
    TestWorld& tw = Boot();
    tw.StepSeconds(3);
    EXPECT_EQ(tw.scenes().GetActiveScene()->name(), "S_Level_1");
    EXPECT_EQ(LevelManager::GetActiveLevel(), 1);
    // Quit comes before the entries are read, since it writes the state of the run to the store.
    Quit();
    EXPECT_EQ(Entry("global")["previouslyPlayedLevel"], 1);
    EXPECT_EQ(Entry("global")["lastUnlockedLevel"], 1);
    EXPECT_EQ(Entry("level1")["level_visits"], 1);

    // Reopening the store makes the second boot start from what was saved. Its probe finds 1 visit
    // and counts its own, which gives 2.
    OpenStore();
    TestWorld& again = Boot();
    again.StepSeconds(1);
    auto* probe = engine::FindObjectOfType<SaveProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->visits(), 2);
}

TEST_F(GameStart, LoadLevelRaisesItsEventsInOrderAroundTheNinetyPercentStep) {
    TestWorld& tw = Boot();
    tw.StepSeconds(1);
    std::vector<std::string> seen;
    auto h1 = LevelManager::LevelSwitched.Subscribe([&] { seen.push_back("switched"); });
    auto h2 = SceneLoader::BeforeLoadScene.Subscribe([&] { seen.push_back("before"); });
    auto h3 = SceneLoader::LoadingBegan.Subscribe([&] { seen.push_back("began"); });
    auto h4 = SceneLoader::LoadingProgressChanged.Subscribe([&](float p) {
        // Records the level and the save database as they are at the moment of the event, which
        // shows between which two steps they change.
        seen.push_back(fmt::format("progress {} (level {}, db {})", p, LevelManager::GetActiveLevel(),
                                   SaveSystem::Internal::InternalSaveHandler::DefaultDatabase()));
    });
    auto h5 = SceneLoader::LoadingCompleted.Subscribe([&] { seen.push_back("completed"); });
    // Time is stopped first, to show that starting a load sets it going again.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(LevelManager::LoadLevel(2));
    // These four are raised inside LoadLevel itself, before any frame has run. The old level and
    // its database are still the active ones.
    EXPECT_THAT(seen, ElementsAre("switched", "before", "began", "progress 0 (level 1, db 1)"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // a load unpauses
    tw.Step(6);
    // Progress goes from 0.6 straight to 1, and by then level and database have both switched. A
    // listener that reads saved data at progress 1 therefore gets the new level's.
    EXPECT_THAT(seen, ElementsAre("switched", "before", "began", "progress 0 (level 1, db 1)",
                                  "progress 0.3 (level 1, db 1)", "progress 0.6 (level 1, db 1)",
                                  "progress 1 (level 2, db 2)", "completed"));
    // The events are static and outlive the test, while the handlers refer to its local variables,
    // so they have to be removed before it ends.
    SceneLoader::LoadingCompleted.Unsubscribe(h5);
    SceneLoader::LoadingProgressChanged.Unsubscribe(h4);
    SceneLoader::LoadingBegan.Unsubscribe(h3);
    SceneLoader::BeforeLoadScene.Unsubscribe(h2);
    LevelManager::LevelSwitched.Unsubscribe(h1);
}

TEST_F(GameStart, NewLevelObjectsReadTheirOwnDatabaseAtCreation) {
    // Level 2's database already counts three visits; level 1's none.
    store().SetString("pr-zanth-game-name-save-data/level2", "{\"level_visits\": 3}");
    // Has to be in the store before Boot, so that the game starts with it.
    store().Flush();
    AddSaveProbes();
    TestWorld& tw = Boot();
    tw.StepSeconds(1);
    EXPECT_EQ(engine::FindObjectOfType<SaveProbe>()->visits(), 1);
    LevelManager::LoadLevel(2);
    tw.StepSeconds(1);
    // The probe adds its own visit to the 3 stored ones. Had it read level 1's database, which
    // holds 1, it would show 2.
    EXPECT_EQ(engine::FindObjectOfType<SaveProbe>()->visits(), 4);
    Quit();
    // Both counts are kept, each in its own database, although level 1 was left before quitting.
    EXPECT_EQ(Entry("level1")["level_visits"], 1);
    EXPECT_EQ(Entry("level2")["level_visits"], 4);
    EXPECT_EQ(Entry("global")["previouslyPlayedLevel"], 2);
}

TEST_F(GameStart, RefusedLevelsRaiseNothing) {
    TestWorld& tw = Boot();
    tw.StepSeconds(1);
    LogCapture log;
    int switched = 0;
    auto h = LevelManager::LevelSwitched.Subscribe([&] { ++switched; });
    EXPECT_FALSE(LevelManager::LoadLevel(0));
    EXPECT_FALSE(LevelManager::LoadLevel(9));
    EXPECT_THAT(log.errors(), ElementsAre("Scene with name S_Level_0 is not included in build settings",
                                          "Scene with name S_Level_9 is not included in build settings"));
    // This one is accepted, so the next call is refused for another reason, with a warning in
    // place of an error. The one switch event belongs to this call.
    EXPECT_TRUE(LevelManager::LoadLevel(2));
    EXPECT_FALSE(LevelManager::LoadLevel(1));  // a load is running
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(switched, 1);
    LevelManager::LevelSwitched.Unsubscribe(h);
}

TEST_F(GameStart, SavedLevelMissingFromTheBuildFallsBackToLevelOne) {
    store().SetString("pr-zanth-game-name-save-data/global", "{\"previouslyPlayedLevel\": 7}");
    store().Flush();
    // Capturing starts before Boot, because the error is logged during startup.
    LogCapture log;
    TestWorld& tw = Boot();
    tw.StepSeconds(1);
    EXPECT_EQ(LevelManager::GetActiveLevel(), 1);
    EXPECT_THAT(log.errors(), ElementsAre("Scene with name S_Level_7 is not included in build settings"));
}

TEST_F(GameStart, LevelUpCountsFromOne) {
    TestWorld& tw = Boot();
    tw.Step();
    // A new save starts at level 1, so two calls lead to 3, not 2.
    LevelManager::LevelUp();
    LevelManager::LevelUp();
    EXPECT_EQ(LevelManager::GetLastLevel(), 3);
}

TEST_F(GameStart, MinutePassedAtEveryWholeMinuteOfUnpausedPlay) {
    TestWorld& tw = Boot();
    std::vector<int> minutes;
    // Subscribed before the first step, because the event is also raised at the very start: the
    // list begins with 0.
    auto h = PlayTimeCounter::MinutePassed.Subscribe([&] {
        minutes.push_back(static_cast<int>(PlayTimeCounter::Instance()->PlayTime()));
    });
    // 0.25 is exact in binary, so 240 steps add up to 60 with no drift, and the recorded times are
    // whole minutes.
    const float dt = 0.25f;
    tw.StepSeconds(130, dt);
    EXPECT_THAT(minutes, ElementsAre(0, 60, 120));
    engine::Time::SetTimeScale(0);
    // If paused time counted, play time would go from 130 to 250 s and pass the 180 and 240 marks.
    tw.StepSeconds(120, dt);
    EXPECT_EQ(minutes.size(), 3u);
    PlayTimeCounter::MinutePassed.Unsubscribe(h);
}

TEST_F(GameStart, LoadingScreenCoversTheFirstLoadThenFadesOut) {
    TestWorld& tw = Boot();
    auto* screen = engine::FindObjectOfType<UI_LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    auto* group = screen->GetComponentInChildren<engine::CanvasGroup>();
    auto* fill = screen->transform().Find("Overlay/Progress Fill")->gameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(screen->IsShown());
    tw.Step(6);  // loaded: the fill climbs towards 1 and the delay runs
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(group->alpha(), 1.0f);
    tw.StepSeconds(0.5);  // 0.3 s delay, then fading
    // Checks just that fading has begun; how far it has got depends on where the frames fall.
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    tw.StepSeconds(0.5);
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(GameStart, LoadingFillStepsUpByItsSpeedAndDropsToALowerTargetAtOnce) {
    TestWorld& tw = Boot();
    // Lets the load from startup finish, so that its own progress events don't disturb the ones
    // raised by hand below.
    tw.StepSeconds(2);
    auto* screen = engine::FindObjectOfType<UI_LoadingScreen>();
    auto* fill = screen->transform().Find("Overlay/Progress Fill")->gameObject().GetComponent<engine::Image>();
    SceneLoaderEvents::LoadingBegan.Raise();
    SceneLoaderEvents::LoadingProgressChanged.Raise(0.5f);
    // Set after the events, so the climb starts from a known 0 whatever they did to the bar.
    fill->SetFillAmount(0);
    tw.Step(1, 0.1f);  // speed 2: one step of 0.2
    EXPECT_NEAR(fill->fillAmount(), 0.2f, 1e-6);
    // Two more steps of 0.2 lead to 0.6, past the target of 0.5, as a step isn't cut short. In the
    // next frame the fill is above its target and is set right onto it.
    tw.Step(2, 0.1f);
    EXPECT_NEAR(fill->fillAmount(), 0.6f, 1e-6);  // may pass the target within a frame
    tw.Step(1, 0.1f);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-6);  // then sits on it
    // The same rule applies to a lower target: the fill goes from 0.5 to 0.1 in one frame, not at
    // its climbing speed.
    SceneLoaderEvents::LoadingProgressChanged.Raise(0.1f);
    tw.Step(1, 0.1f);
    EXPECT_NEAR(fill->fillAmount(), 0.1f, 1e-6);
    // No completed event was raised, so the screen has no reason to fade.
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(GameStart, NoSaveCycleRunsWhileALoadIsUnderWay) {
    TestWorld& tw = Boot();
    tw.StepSeconds(2);
    // Upload changes the value in memory; it reaches the store with a save cycle.
    SaveManager::Upload("marker", 1, 0);
    LevelManager::LoadLevel(2);  // the cycle before the load writes the marker
    EXPECT_EQ(Entry("global")["marker"], 1);
    SaveManager::Upload("marker", 2, 0);
    tw.engine().SetApplicationPaused(true);  // held: the next level's objects don't exist yet
    tw.engine().SetApplicationPaused(false);
    // Still the old value: had pausing the application run a save cycle, the entry would now read
    // 2.
    EXPECT_EQ(Entry("global")["marker"], 1);
    tw.StepSeconds(2);  // loaded; the auto-save is free again
    EXPECT_EQ(Entry("global")["marker"], 2);
}

TEST_F(GameStart, LevelWithoutASaveDatabaseIsRefused) {
    // A copy of the content whose database list stops at level 1.
    CopyContent().Write("assets/save/DatabaseIds.json",
                        R"({"type": "DatabaseIdsSO", "fields": {"_databaseIds": ["global", "level1"]}})");
    Boot();
    _world->StepSeconds(1);
    LogCapture log;
    // Level 2 has a scene and can be loaded in other tests, so this refusal comes from the
    // shortened database list.
    EXPECT_FALSE(LevelManager::LoadLevel(2));
    EXPECT_THAT(log.errors(), ElementsAre(testing::HasSubstr("Level 2 has no save database")));
    EXPECT_EQ(LevelManager::GetActiveLevel(), 1);
}

TEST_F(GameStart, BinaryRunsTwiceOnOneDataDirectory) {
    const char* binary = TYCOON_BINARY;
    const std::string data = (dir / "data").string();
    // Error output is merged into the pipe, so a failed run shows its messages in the test report.
    const std::string command = std::string(binary) + " --headless --seconds 3 --data-dir " + data + " 2>&1";
    // Opens the preference file anew at each call, to see what another process has written since.
    // A missing entry gives a null JSON value.
    const auto stored = [&](const char* databaseId) {
        engine::PreferenceStore file(std::filesystem::path(data) / "preferences.db");
        auto text = file.GetString(testing_support::SaveKey(databaseId));
        return text ? engine::Json::parse(*text) : engine::Json();
    };
    for (int run = 1; run <= 2; ++run) {
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // The output has been read to its end before this, so the child can't hang on a full pipe.
        // A result of 0 means that it exited by itself with code 0.
        ASSERT_EQ(pclose(pipe), 0) << output;
        EXPECT_THAT(output, testing::HasSubstr("Saved to " + data + " and quit.\n"));
        if (run == 1) {
            // Coins put into the first run's save: the second run must read them back.
            engine::Json level1 = stored("level1");
            ASSERT_EQ(level1["resources"]["coins"], 0) << level1.dump();
            level1["resources"]["coins"] = 42;
            engine::PreferenceStore file(std::filesystem::path(data) / "preferences.db");
            file.SetString(testing_support::SaveKey("level1"), level1.dump());
            // The flush must succeed before the second run starts, since that run reads the file
            // from disk.
            ASSERT_TRUE(file.Flush());
        } else {
            EXPECT_THAT(output, testing::HasSubstr("wallet: coins 42,"));
            // Printing 42 shows that the second run read the coins; this shows that its own save
            // on quitting kept them.
            EXPECT_EQ(stored("level1")["resources"]["coins"], 42);
        }
    }
    // Quitting by signal goes through the background save too, and loses nothing.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child replaces itself with the program. If that fails, _exit ends it at once, so that it
    // doesn't carry on as a second copy of the test run; 127 is the shell's code for a command
    // that can't be run.
    if (pid == 0) {
        freopen("/dev/null", "w", stderr);
        execl(binary, binary, "--headless", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without --seconds the program runs until it is told to stop. The wait gives it time to start
    // up before the signal arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A process ended by the signal itself wouldn't count as exited, so this passes only if the
    // program caught it and finished normally.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(stored("level1")["resources"]["coins"], 42);
    EXPECT_EQ(stored("global")["previouslyPlayedLevel"], 1);
}

}  // namespace
