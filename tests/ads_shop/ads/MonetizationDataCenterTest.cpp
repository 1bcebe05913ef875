// The monetization record: app starts counted from a fresh save, play time
// that stands still while the game is paused, the record across a restart.
#include <gtest/gtest.h>

#include "ads_shop/ads/MonetizationDataCenter.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/loop/Time.h"
#include "game/GameTypes.h"
#include "tests/support/game/SaveFixture.h"

namespace {

// Adds the monetization component to the save fixture. Start is the first app run, and Restart is
// a later run on the same saved data.
struct MonetizationDataCenterTest : save_testing::SaveFixture {
    MonetizationDataCenterTest() { RegisterGameTypes(); }
    void Start() {
        CreateSaveObjects();
        engine::GameObject::Create("Monetization").AddComponent<MonetizationDataCenter>();
        tw.Step();
    }
    // The old world is shut down before the store is reopened, so the new run reads what the old
    // one left behind.
    void Restart() {
        tw.world().Shutdown();
        OpenStore();
        Start();
    }
};

TEST_F(MonetizationDataCenterTest, CountsAppStartsAndScaledPlayTimeAcrossRestarts) {
    Start();
    EXPECT_EQ(MonetizationDataCenter::SessionNumber(), 1);
    EXPECT_TRUE(MonetizationDataCenter::IsFirstSession());
    EXPECT_FALSE(MonetizationDataCenter::AreInterruptingAdsDisabled());

    const float before = MonetizationDataCenter::TotalPlayTime();
    // With the scale at 0 a stepped second must add exactly nothing; at 1, two seconds must add
    // about 2, with 0.05 allowed for frame steps.
    engine::Time::SetTimeScale(0);
    tw.StepSeconds(1);
    EXPECT_EQ(MonetizationDataCenter::TotalPlayTime(), before) << "a paused game adds no play time";
    engine::Time::SetTimeScale(1);
    tw.StepSeconds(2);
    EXPECT_NEAR(MonetizationDataCenter::TotalPlayTime(), before + 2, 0.05);

    SaveManager::ForceSave();
    const engine::Json saved = engine::Json::parse(*store().GetString(Key("global")))["monetizationData"];
    EXPECT_EQ(saved["SessionNumber"], 1);
    EXPECT_EQ(saved["InterruptingAdsDisabled"], false);
    // The names are not in alphabetical order, so this fixes the order in which the keys are
    // written as well as the set of keys.
    EXPECT_EQ(std::vector<std::string>({"TotalPlayTime", "SessionNumber", "InterruptingAdsDisabled"}),
              ([&] {
                  std::vector<std::string> names;
                  for (auto it = saved.begin(); it != saved.end(); ++it) names.push_back(it.key());
                  return names;
              }()));
    const float played = MonetizationDataCenter::TotalPlayTime();

    Restart();
    EXPECT_EQ(MonetizationDataCenter::SessionNumber(), 2);
    EXPECT_FALSE(MonetizationDataCenter::IsFirstSession());
    EXPECT_NEAR(MonetizationDataCenter::TotalPlayTime(), played, 0.02);
}

// A word stands where the session number belongs. The load logs an error and the count becomes 1,
// as with a fresh save.
TEST_F(MonetizationDataCenterTest, AnUnreadableRecordIsReportedAndCountingStartsOver) {
    store().SetString(Key("global"), R"({"monetizationData": {"SessionNumber": "many"}})");
    // Created before Start so that it hears the error logged while loading.
    testing_support::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("monetizationData")) << "the error names the key";
    EXPECT_EQ(MonetizationDataCenter::SessionNumber(), 1);
}

}  // namespace
