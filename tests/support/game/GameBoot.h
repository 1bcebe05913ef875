#pragma once
// The game's own content booted in process on a preference store of the
// test's own: a restart is Quit then Boot again on the same store. A test
// that needs changed content boots on a copy of it.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ContentCopy.h"

namespace testing_support {

// The store key of a save database.
std::string SaveKey(const char* databaseId);

class GameBoot : public testing::Test {
protected:
    GameBoot();
    ~GameBoot() override;

    // (Re)opens the store file, as a new run of the game would.
    void OpenStore();
    engine::PreferenceStore& store() { return engine::PreferenceStore::Shared(); }
    // From now on Boot() reads a copy of the content, which the test may change.
    const ContentCopy& CopyContent();
    // A SaveProbe counting visits under "level_visits" in every level (each
    // scene after the start scene) of the content copy.
    void AddSaveProbes();
    // Starts the game: the build list's first scene, not yet stepped.
    TestWorld& Boot();
    // Steps the started game until `level` is the active scene, then lets the
    // loading screen fade out.
    TestWorld& PlayUntil(const char* level);
    bool InLevel(const char* level);
    // Quits the way the game does: background first, then everything goes.
    void Quit();
    // A save database as stored, or null when it was never written.
    engine::Json Entry(const char* databaseId);

    LogCapture _log;  // the level probes talk; keep test output readable
    TempFolder dir{"boot"};
    std::unique_ptr<ContentCopy> _content;
    std::unique_ptr<TestWorld> _world;
};

}  // namespace testing_support
