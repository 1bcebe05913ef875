/*
 * Checks that a pay spot's progress survives a restart and that its unlock is called once. The
 * fixture copies the content it needs into a temporary directory and describes a level with a coin
 * pool, a payer and a spot. On the spot, a collector gathers coins, a save handler stores the
 * progress and an unlocker opens "market" on completion. The tests interrupt a payment, or plant a
 * saved entry before the level is built, then compare the spot, the stored JSON and the number of
 * unlocks.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "player/payspots/GenericResourceObjectCollector.h"
#include "player/resources/Resource.h"
#include "tests/support/game/UnlockFixture.h"

namespace {

// A level with a coin pay spot that unlocks "market" (and so "stall", which
// depends on it), restarted on its own save.
class PaySpotSave : public unlock_testing::UnlockFixture {
protected:
    PaySpotSave() {
        RegisterGameTypes();
        namespace fs = std::filesystem;
        const fs::path content = testing_support::ContentRoot();
        for (const char* folder : {"assets/resources", "templates/resources", "materials"})
        {
            // `fs::copy` creates just the last directory of its target, so parents such as
            // `assets` have to exist beforehand.
            fs::create_directories(dir.path() / folder);
            fs::copy(content / folder, dir.path() / folder, fs::copy_options::recursive);
        }
        WriteDatabase({{"market"}, {"stall", {{"market"}}}});
        level = engine::Json::parse(R"([
          {"name": "Pool", "components": [{"type": "ResourceObjectPool", "fields": {
            "_pooledObject": {"template": "templates/resources/ResourceObject.json"},
            "_keys": [{"asset": "assets/resources/Coins.json"}]}}]},
          {"name": "Payer", "components": [{"type": "BasicResourceObjectSource"}]},
          {"id": "spot", "name": "Spot", "position": [0, 0, 5], "components": [
            {"type": "BasicResourceObjectCollector", "fields": {"_resource": {"asset": "assets/resources/Coins.json"},
              "_neededValue": {"_value": 25}, "_duration": 0.5, "_rotationDuration": 0.5}},
            {"type": "ResourceCollectorSaveHandler", "fields": {"_databaseKey": "market-pay-spot"}},
            {"type": "ResourceCollectorObjectUnlocker", "fields": {"_unlockableId": "market"}}]}])");
    }

    Resource& Coins() { return _assets->Load<Resource>("assets/resources/Coins.json"); }
    BasicResourceObjectCollector& Spot() { return *Object("Spot").GetComponent<BasicResourceObjectCollector>(); }
    // Forces a save and then parses the raw store, so the result is what a restart would find and
    // not the state in memory. The spot's entry lies in the "global" part, not in a level's.
    engine::Json SavedSpot() {
        SaveManager::ForceSave();
        return engine::Json::parse(*store().GetString(Key("global")))["market-pay-spot"];
    }
    // Counts the unlock calls from here on.
    void CountUnlocks() {
        unlocks = 0;
        // Drops earlier subscriptions too, including the one from a previous call, so that one
        // unlock adds exactly 1. Call it before the step or load whose unlocks are to be counted.
        UnlockableManager::ObjectUnlocked.Clear();
        UnlockableManager::ObjectUnlocked.Subscribe([this] { ++unlocks; });
    }

    engine::Json level;
    int unlocks = 0;
};

TEST_F(PaySpotSave, SaveWhileCoinsFlyCountsThemAndTheReloadCompletesAndUnlocksOnce) {
    BuildLevel(level);
    tw.Step(1, 0.05f);
    Coins().SetAmount(100);
    Spot().OnObjectEnter(&Object("Payer"));
    // 10 + 14 + 1 makes the 25 needed. The time is chosen so that all have left the payer and none
    // has arrived: the current value is still 0 while the save already holds 25.
    tw.StepSeconds(1.32, 0.05f);  // 10, 14 and 1 taken, none landed
    EXPECT_EQ(Spot().CurrentValue(), 0);
    EXPECT_EQ(SavedSpot(), engine::Json::parse(R"({"collectedAmount": 25, "collectEventInvoked": false})"));

    Restart();  // the game ended before the coins landed
    CountUnlocks();
    EXPECT_EQ(Spot().CurrentValue(), 25);
    EXPECT_TRUE(Spot().IsCollectCompletedEventPending());
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("market"));  // the unlocker left it to the completion
    // The restored spot is full but its completion is still pending; these frames let it run,
    // which unlocks "market", hides the spot and sets the saved flag.
    tw.Step(2, 0.05f);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("market"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("stall"));
    EXPECT_FALSE(Object("Spot").activeSelf());
    EXPECT_EQ(SavedSpot(), engine::Json::parse(R"({"collectedAmount": 25, "collectEventInvoked": true})"));

    Restart();  // completed and flagged: it only hides
    CountUnlocks();
    tw.Step(2, 0.05f);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(Object("Spot").activeSelf());
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("market"));
}

// A spot saved complete whose building is still locked (an older save, a
// design change) unlocks it at load.
TEST_F(PaySpotSave, CompleteSpotWithItsObjectLockedUnlocksItAtLoad) {
    // The save objects have to exist before an entry can be uploaded, and the entry has to be
    // there before the level is built.
    CreateSaveObjects();
    // 30 is more than the 25 needed, so an amount above the price also counts as complete.
    SaveManager::Upload("market-pay-spot", engine::Json::parse(R"({"collectedAmount": 30, "collectEventInvoked": true})"));
    // Comes before the level is built because the unlock is expected during the load itself, with
    // no step after it.
    CountUnlocks();
    BuildLevel(level);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("market"));
}

TEST_F(PaySpotSave, DamagedEntryIsReportedAndTheSpotStartsFromWhatCanBeRead) {
    CreateSaveObjects();
    // A string stands where a number is expected, while the entry is still valid JSON, so the
    // failure concerns this one field.
    SaveManager::Upload("market-pay-spot", engine::Json::parse(R"({"collectedAmount": "lots", "collectEventInvoked": false})"));
    // Capturing starts after the upload, so the single error expected below has to come from
    // building the level.
    testing_support::LogCapture log;
    BuildLevel(level);
    EXPECT_EQ(Spot().CurrentValue(), 0);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.Contains("'market-pay-spot'"));
    EXPECT_TRUE(log.Contains("\"collectedAmount\""));
}

}  // namespace
