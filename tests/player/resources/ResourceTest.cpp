/*
 * Covers the wallet's amounts and the way they are saved and loaded. A ResourceSystem lists
 * resources; Download fills them from the save data or from defaults, changes raise events, and
 * Upload hands the amounts to the SaveManager, which writes them to the store on ForceSave. The
 * fixture configures one system with coins and wood, and a test calls Download before it relies on
 * their amounts. The last test checks prices against a resource on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/save/SceneLoaders.h"
#include "player/PlayerTypes.h"
#include "player/resources/ResourceSystem.h"
#include "tests/support/game/SaveFixture.h"

using namespace save_testing;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

struct Wallet : SaveFixture {
    // Declared before the system, which is given their addresses. Members are destroyed in reverse
    // order, so the system goes first.
    Resource coins, wood;
    ResourceSystem system;
    Wallet() {
        RegisterPlayerTypes();
        coins.SetId("coins");
        coins.SetStartingAmount(100);
        wood.SetId("wood");
        wood.SetStartingAmount(3);
        system.SetName("LevelResources");
        // Wood has both a table entry of 25 and a starting amount of 3, so a test can tell which
        // one won. Coins have only their starting amount.
        system.Configure("resources", -1, {&coins, &wood}, {{&wood, 25}});
        CreateSaveObjects();
    }
};

TEST_F(Wallet, AmountEventsFireOnRealChangesWithTheDifferenceSinceTheLastChange) {
    system.Download();
    std::vector<int> amounts, differences;
    coins.AmountChanged.Subscribe([&](int v) { amounts.push_back(v); });
    coins.AmountChangedWithDifference.Subscribe([&](int d) { differences.push_back(d); });
    coins.IncreaseAmount(10);
    // The amount is already 110, so this raises neither event and leaves no entry in either list.
    coins.SetAmount(110);
    // The difference is measured from the last real change: 80 - 110 = -30, not 80 - 100.
    coins.IncreaseAmount(-30);
    EXPECT_THAT(amounts, ElementsAre(110, 80));
    EXPECT_THAT(differences, ElementsAre(10, -30));
}

TEST_F(Wallet, DownloadPrefersSavedThenDefaultTableThenStartingAmount) {
    system.Download();
    EXPECT_EQ(coins.Amount(), 100);
    EXPECT_EQ(wood.Amount(), 25);
    // Saves coins but not wood, so one load shows both cases: coins take the saved 7 and wood
    // falls back to the table's 25. The unlisted old_id disturbs neither.
    SaveManager::Upload("resources", engine::Json{{"old_id", 9}, {"coins", 7}});
    system.Download();
    EXPECT_EQ(coins.Amount(), 7);
    EXPECT_EQ(wood.Amount(), 25);
}

// A hand-edited or damaged amount must never be wrapped into a different
// number and saved back: it is reported and the default stands.
TEST_F(Wallet, SavedAmountsAnIntCannotHoldAreReportedAndGiveTheDefault) {
    // Too large and too small for an int, too large even for a signed 64-bit number, a fraction,
    // and a number written as text.
    for (const engine::Json& bad : {engine::Json(9999999999LL), engine::Json(-9999999999LL),
                                    engine::Json(18446744073709551615ULL), engine::Json(2.5), engine::Json("7")}) {
        SCOPED_TRACE(bad.dump());
        // Wood is valid in the same record and must still load, so one bad amount does not spoil
        // the others.
        SaveManager::Upload("resources", engine::Json{{"coins", bad}, {"wood", 4}});
        LogCapture log;
        system.Download();
        // Coins have no table entry, so their default is the starting amount.
        EXPECT_EQ(coins.Amount(), 100);
        EXPECT_EQ(wood.Amount(), 4);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], testing::HasSubstr("'coins'"));
    }
}

TEST_F(Wallet, UploadWritesAmountsAndKeepsIdsNoLongerListed) {
    SaveManager::Upload("resources", engine::Json{{"old_id", 9}, {"coins", 7}});
    system.Download();
    coins.IncreaseAmount(5);
    // Upload only passes the amounts to the SaveManager; the store has the text after ForceSave,
    // so both calls are needed in this order.
    system.Upload();
    SaveManager::ForceSave();
    // Compares the exact text: the unlisted id keeps its value and place, coins are 7 + 5 = 12,
    // and wood is added with the 25 it got from the table.
    EXPECT_EQ(*store().GetString(Key("global")),
              "{\n  \"resources\": {\n    \"old_id\": 9,\n    \"coins\": 12,\n    \"wood\": 25\n  }\n}");
}

TEST_F(Wallet, RedownloadDropsAmountListenersButKeepsDifferenceListeners) {
    system.Download();
    int changed = 0, differences = 0;
    coins.AmountChanged.Subscribe([&](int) { ++changed; });
    coins.AmountChangedWithDifference.Subscribe([&](int) { ++differences; });
    // Coins are 100 before and after this call, so the single difference counted below comes from
    // IncreaseAmount alone.
    system.Download();
    coins.IncreaseAmount(1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(differences, 1);
}

TEST_F(Wallet, AChangeMarksTheSaveDirtyThroughTheLoader) {
    _assets->Add("assets/wallet.json", std::unique_ptr<engine::DataAsset>(new ResourceSystem()));
    auto& listed = _assets->Load<ResourceSystem>("assets/wallet.json");
    // Configured before the loader is built, so the loader finds a system that already lists wood.
    listed.Configure("wallet", 0, {&wood});
    engine::BuildOptions options;
    engine::BuildObjects(engine::Json::parse(R"([{"components": [{"type": "GlobalDatabaseSubsystemsLoader",
        "fields": {"_databaseSubsystemObjects": [{"asset": "assets/wallet.json"}]}}]}])"),
                         options);
    // Cleared after the build, so the flag checked below can only come from the change to wood.
    SaveManager::ClearDirty();
    wood.IncreaseAmount(2);
    EXPECT_TRUE(SaveManager::Instance()->IsDirty());
}

TEST_F(Wallet, AResourceListedByTwoSystemsIsReported) {
    LogCapture log;
    ResourceSystem other;
    other.SetName("GlobalResources");
    // The fixture's system already lists coins, and the clash is reported right here, before any
    // download.
    other.Configure("global_resources", 0, {&coins});
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], testing::HasSubstr("'coins'"));
}

TEST(PriceTest, AffordAndFree) {
    Resource gems;
    gems.InitializeValue(50);
    struct Case {
        int amount;
        bool canAfford, canAffordNotFree, isFree;
    };
    // Zero and below count as free and are always affordable, but never as "affordable and not
    // free". 50 against 50 shows that the limit itself is included.
    for (const Case& c : {Case{0, true, false, true}, Case{-5, true, false, true}, Case{50, true, true, false},
                          Case{51, false, false, false}}) {
        Price price(&gems, c.amount);
        EXPECT_EQ(price.CanAfford(), c.canAfford) << c.amount;
        EXPECT_EQ(price.CanAffordNotFree(), c.canAffordNotFree) << c.amount;
        EXPECT_EQ(price.IsFree(), c.isFree) << c.amount;
    }
    EXPECT_FALSE(Price::Null().CanAffordNotFree());
}

}  // namespace
