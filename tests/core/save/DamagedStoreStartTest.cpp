// The real game started on a damaged store reaches its first level, and a
// game killed at random moments of its save cycles never loses a committed
// save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/save/SaveDocument.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/SaveFixture.h"

using testing_support::SaveKey;

namespace {

class DamagedStoreStart : public testing_support::GameBoot {};

TEST_F(DamagedStoreStart, EveryDamagedStoreStillReachesLevelOne) {
    const std::filesystem::path file = dir / "prefs.db";
    // Makes a damage step that writes the given text under a save key. The lambda holds its own
    // copy of the text, since it runs long after this call has returned.
    auto entry = [](const char* id, std::string text) {
        return [id, text](engine::PreferenceStore& store, const std::filesystem::path&) {
            store.SetString(SaveKey(id), text);
            ASSERT_TRUE(store.Flush());
        };
    };
    // Each case sets one of the two steps. damageFile works on the bare file before the store
    // opens it, damageEntry on an open and healthy store.
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&, const std::filesystem::path&)> damageEntry;
        std::function<void(const std::filesystem::path&)> damageFile;
    };
    const Case cases[] = {
        {"garbage file", nullptr,
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(5000, '\x5a'); }},
        {"truncated file", nullptr,
         [](const std::filesystem::path& f) {
             {
                 // The inner block closes this store before the file is cut, so its writes are
                 // finished by then.
                 engine::PreferenceStore store(f);
                 // About 20 KB of text, which spreads the database over several pages so that
                 // cutting it in half removes real content.
                 for (int i = 0; i < 100; ++i) store.SetString("filler" + std::to_string(i), std::string(200, 'f'));
                 store.Flush();
             }
             // The extra 10 bytes keep the new length from being a whole number of database pages.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2 + 10);
         }},
        {"very deep entry", entry("global", "{\"lastUnlockedLevel\": " + std::string(66000, '[') + std::string(66000, ']') + "}"),
         nullptr},
        {"number out of double range", entry("global", "{\"previouslyPlayedLevel\": 1e400}"), nullptr},
        {"level out of int range", entry("global", "{\"previouslyPlayedLevel\": 9999999999, \"lastUnlockedLevel\": 1e300}"),
         nullptr},
        {"truncated level entry", entry("level1", "{\"level_visits\": "), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets go of the store of the previous case before its directory is deleted.
        engine::PreferenceStore::SetShared(nullptr);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        if (c.damageFile) c.damageFile(file);
        OpenStore();
        if (c.damageEntry) c.damageEntry(store(), file);
        // Opened again so that the game reads the damage from disk and not from a store that was
        // open while it was written.
        OpenStore();
        Boot();
        PlayUntil("S_Level_1");
        Quit();
        // The next start reads what this one saved.
        OpenStore();
        // Reading 1 here shows that play after the damaged start was saved, and that no damaged
        // value for this key survived.
        EXPECT_EQ(Entry("global")["previouslyPlayedLevel"], 1);
    }
}

using KilledSaveCycle = save_testing::SaveFixture;

// A process running save cycles back to back (three databases, a counter
// and some filler in each) is killed at random moments, a few dozen times.
TEST_F(KilledSaveCycle, NeverLosesACommittedSave) {
    // A SQLite connection must not be carried across a fork, so the parent lets go of the shared
    // store and the child opens its own.
    engine::PreferenceStore::SetShared(nullptr);
    // The fixed seed repeats the same delays in each test run, though where in a cycle a kill
    // lands still depends on timing.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> millis(5, 120);
    int last = 0;
    for (int run = 0; run < 40; ++run) {
        std::fflush(nullptr);  // nothing buffered here is written twice by the child
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::SetStderrEnabled(false);
            OpenStore();
            CreateSaveObjects(/*autoSave=*/true);
            // Carries on from the last committed number, so the counter grows over all the runs
            // and a lost save would show as a step back.
            int counter = SaveManager::Download<int>("counter");
            (void)SaveManager::AddOnUpload([&] {
                // The same number goes into all three databases in one cycle. The filler grows by
                // one character each time, from 0 up to 4999, so the size of the entries keeps
                // changing.
                ++counter;
                for (int db = 0; db < 3; ++db) {
                    SaveManager::Upload("counter", counter, db);
                    SaveManager::Upload("filler", std::string(static_cast<size_t>(counter % 5000), 'f'), db);
                }
            });
            // The child never leaves this loop. If it did, it would go on to run the rest of the
            // test as a second parent.
            while (true) {
                SaveManager::MarkDirty();
                tw.Step();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(millis(random)));
        // SIGKILL can't be caught, so no destructor or flush gets to tidy up the store.
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Besides collecting the child, this makes sure it has ended before the parent opens the
        // same file.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;

        testing_support::LogCapture log;
        engine::PreferenceStore store(dir / "prefs.db");
        // A name here would mean that the store found its file damaged and set it aside.
        ASSERT_TRUE(store.movedAsideFile().empty()) << "run " << run << " left a damaged store";
        ASSERT_TRUE(log.errors().empty()) << log.errors()[0];
        // A database without an entry counts as 0. After an earlier run has saved, a missing entry
        // therefore fails the checks below.
        int counters[3] = {};
        for (int db = 0; db < 3; ++db) {
            const auto text = store.GetString(Key(db == 0 ? "global" : db == 1 ? "level1" : "level2"));
            if (!text) continue;  // killed before its first save
            std::string error;
            auto document = SaveSystem::Internal::SaveDocument::Parse(*text, error);
            ASSERT_TRUE(document) << "run " << run << ": " << error;
            counters[db] = document->Find("counter")->get<int>();
        }
        // One transaction per cycle: the three databases always agree.
        EXPECT_EQ(counters[0], counters[1]);
        EXPECT_EQ(counters[0], counters[2]);
        // Equal is allowed, because a child killed before its first commit leaves the number where
        // it was.
        ASSERT_GE(counters[0], last) << "run " << run << " went backwards";
        last = counters[0];
    }
    // More than 40 over 40 runs means more than one committed cycle per run on average.
    EXPECT_GT(last, 40);  // the cycles did run between the kills
}

}  // namespace
