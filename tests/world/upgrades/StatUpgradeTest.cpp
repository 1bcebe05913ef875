/*
 * Tests the upgrade model without any menu: a group loads saved levels, and its agents sell the
 * next level against a shared coin resource. A typical test calls Download, sets the coins, takes
 * an agent by id and upgrades it, then compares the level, the stat, the coins and the events
 * raised. Agents count levels from 1, while saves and event arguments hold 0-based indices, so
 * index 1 is level 2. Download replaces the agents, so an agent has to be fetched again after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/world/upgrades/UpgradeFixture.h"

using namespace upgrade_testing;
using StatSystem::StatUpgradeEventArgs;
using StatSystem::StatUpgradeEventsChannel;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
struct Upgrades : UpgradeFixture {};

TEST_F(Upgrades, FourLevelsFromFirstToMaximum) {
    group->Download();
    coins->SetAmount(100);
    auto agent = Agent("speed");
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 1);
    EXPECT_EQ(agent->MaxUpgradeLevel(), 4);
    EXPECT_EQ(speed->Value(), 4.0f);
    EXPECT_EQ(agent->NextUpgradeName(), "Jog");
    EXPECT_EQ(agent->NextUpgradePrice()->Amount(), 10);
    // Three purchases lead from level 1 to level 4 at 10, 20 and 40 coins, leaving 30 of the 100.
    for (int i = 0; i < 3; ++i) agent->Upgrade();
    EXPECT_EQ(coins->Amount(), 100 - 10 - 20 - 40);
    EXPECT_EQ(speed->Value(), 6.0f);
    EXPECT_TRUE(agent->IsMaxLevel());
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 4);
    EXPECT_EQ(agent->CurrentUpgradeName(), "Sprint");
    // At the maximum the next price, name and value are empty. A missing price does not count as
    // free, nor as affordable, although 30 coins remain.
    EXPECT_FALSE(agent->NextUpgradePrice());
    EXPECT_FALSE(agent->NextUpgradeName());
    EXPECT_FALSE(agent->NextUpgradeValueString());
    EXPECT_FALSE(agent->IsFree());
    EXPECT_FALSE(agent->CanAffordUpgrade());

    int upgrades = 0;
    agent->Upgraded.Subscribe([&] { ++upgrades; });
    // Both ways of upgrading must do nothing at the maximum: no event, no payment and no level
    // past the last.
    agent->Upgrade();
    agent->UpgradeFree();
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(coins->Amount(), 30);
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 4);
}

TEST_F(Upgrades, AFreeLevelIsAffordableWithEmptyPocketsAndCostsNothing) {
    group->Download();
    auto agent = Agent("capacity");
    // The fixture's wallet is empty, so affordability here comes from the zero price alone.
    // CanAffordUpgradeNotFree leaves that case out and answers false.
    EXPECT_TRUE(agent->IsFree());
    EXPECT_TRUE(agent->CanAffordUpgrade());
    EXPECT_FALSE(agent->CanAffordUpgradeNotFree());
    agent->Upgrade();
    EXPECT_EQ(capacity->Value(), 12);
    EXPECT_EQ(coins->Amount(), 0);
    EXPECT_FALSE(agent->IsFree());
    // The following level has a price again, and there are still no coins.
    EXPECT_FALSE(agent->CanAffordUpgrade());
}

TEST_F(Upgrades, ShortOfCoinsNothingIsBought) {
    group->Download();
    // One coin short of the price of 10. The refusal must leave level, coins and stat as they
    // were.
    coins->SetAmount(9);
    auto agent = Agent("speed");
    agent->Upgrade();
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 1);
    EXPECT_EQ(coins->Amount(), 9);
    EXPECT_EQ(speed->Value(), 4.0f);
}

TEST_F(Upgrades, UpgradeFreeRaisesTheLevelAndItsEventsButPaysNothing) {
    group->Download();
    // 5 coins would not cover the price of 10, so a level gained here did not go through payment.
    coins->SetAmount(5);
    std::vector<int> channel;
    int upgraded = 0;
    StatUpgradeEventsChannel::UpgradeEvent.Subscribe([&](const StatUpgradeEventArgs& a) { channel.push_back(a.UpgradeIndex); });
    group->GetUpgradeById("speed")->OnUpgrade.Subscribe([&] { ++upgraded; });
    Agent("speed")->UpgradeFree();
    EXPECT_EQ(coins->Amount(), 5);
    EXPECT_EQ(speed->Value(), 4.5f);
    EXPECT_EQ(upgraded, 1);
    // The channel carries the new 0-based index: 1 stands for level 2.
    EXPECT_THAT(channel, ElementsAre(1));
}

// One purchase announces itself in a fixed order: the stat, the payment (with
// the agent noticing that the next level is now out of reach), then the group,
// the agent and the channel with the 0-based index the menu shows as level 2.
TEST_F(Upgrades, APurchaseRunsStatPaymentGroupAgentThenChannel) {
    group->Download();
    // 25 coins cover the first price of 10, and the 15 left fall short of the next price of 20.
    // That makes the purchase itself flip affordability; with 30 or more the "unaffordable" entry
    // would be missing.
    coins->SetAmount(25);
    std::vector<std::string> order;
    // The listeners are added after the coins are set, so the list starts with the purchase.
    // Cutting to three characters turns "4.500000" into "4.5".
    speed->ValueChanged.Subscribe([&](float v) { order.push_back("stat " + std::to_string(v).substr(0, 3)); });
    coins->AmountChanged.Subscribe([&](int v) { order.push_back("pay " + std::to_string(v)); });
    auto agent = Agent("speed");
    agent->AffordabilityChanged.Subscribe([&](bool can) { order.push_back(can ? "affordable" : "unaffordable"); });
    group->Updated().Subscribe([&] { order.push_back("updated"); });
    group->StatUpgraded.Subscribe([&](auto* data) { order.push_back("group " + data->Id()); });
    StatUpgradeGroup::GlobalStatUpgrade.Subscribe([&](auto* data) { order.push_back("global " + data->Id()); });
    agent->Upgraded.Subscribe([&] { order.push_back("agent"); });
    StatUpgradeEventsChannel::UpgradeEvent.Subscribe([&](const StatUpgradeEventArgs& a) {
        // Unpacks to the group's save key, the group's name, the upgrade's id and the new index.
        auto [groupKey, eventGroup, id, index] = a.Deconstruct();
        order.push_back("channel " + groupKey + " " + eventGroup + " " + id + " " + std::to_string(index));
    });
    agent->Upgrade();
    EXPECT_THAT(order, ElementsAre("stat 4.5", "pay 15", "unaffordable", "updated", "group speed", "global speed",
                                   "agent", "channel playerUpgrades player speed 1"));
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 2);
    EXPECT_EQ(agent->UpgradeEventArgs().UpgradeIndex, 1);
}

TEST_F(Upgrades, AffordabilityChangedFiresOnlyWhenItFlips) {
    group->Download();
    auto agent = Agent("speed");
    std::vector<bool> flips;
    agent->AffordabilityChanged.Subscribe([&](bool can) { flips.push_back(can); });
    // Against a price of 10: 5 and 9 keep the initial false, 10 flips to true, 50 changes nothing,
    // 3 flips to false and 2 changes nothing. Six amounts give two events.
    for (int amount : {5, 9, 10, 50, 3, 2}) coins->SetAmount(amount);
    EXPECT_THAT(flips, ElementsAre(true, false));
}

TEST_F(Upgrades, SavedIndicesLoadClampedWithoutAnnouncingAPurchase) {
    struct Case {
        int saved, level;
        float speed;
    };
    // Index 2 is in range and gives level 3. -3 is raised to 0, the first level, and 99 is lowered
    // to 3, the last one.
    for (Case c : {Case{2, 3, 5.0f}, Case{-3, 1, 4.0f}, Case{99, 4, 6.0f}}) {
        SCOPED_TRACE(c.saved);
        SaveManager::Upload("playerUpgrades", engine::Json{{"speed", c.saved}}, 1);
        int announced = 0;
        auto handle = StatUpgradeEventsChannel::UpgradeEvent.Subscribe([&](const auto&) { ++announced; });
        group->Updated().Subscribe([&] { ++announced; });
        group->StatUpgraded.Subscribe([&](auto*) { ++announced; });
        LogCapture log;
        group->Download();
        group->GetUpgradeById("speed")->OnUpgrade.Subscribe([&] { ++announced; });
        EXPECT_EQ(Agent("speed")->CurrentUpgradeLevel(), c.level);
        EXPECT_EQ(speed->Value(), c.speed);
        EXPECT_EQ(announced, 0);
        // Clamping is silent, and so is the absence of entries for the other upgrades in this
        // save.
        EXPECT_TRUE(log.lines().empty());
        // The counter belongs to one pass of the loop and the listeners hold references to it, so
        // they have to go before the next pass begins.
        StatUpgradeEventsChannel::UpgradeEvent.Unsubscribe(handle);
        group->Updated().Clear();
        group->StatUpgraded.Clear();
    }
}

TEST_F(Upgrades, DamagedSaveEntriesAreReportedAndStartAtTheFirstLevel) {
    // One entry has the wrong type and the other is valid. The bad one is reported and falls back
    // to level 1, while capacity still loads its index 1 as level 2.
    SaveManager::Upload("playerUpgrades", engine::Json{{"speed", "two"}, {"capacity", 1}}, 1);
    LogCapture log;
    group->Download();
    EXPECT_EQ(Agent("speed")->CurrentUpgradeLevel(), 1);
    EXPECT_EQ(Agent("capacity")->CurrentUpgradeLevel(), 2);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], testing::HasSubstr("'speed' under 'playerUpgrades'"));

    // Here the whole value has the wrong shape, which gives one error for the group instead of one
    // per upgrade. The log is cleared first so that the count starts over.
    SaveManager::Upload("playerUpgrades", engine::Json::array({1, 2}), 1);
    log.Clear();
    group->Download();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], testing::HasSubstr("under 'playerUpgrades' are not an object"));
}

TEST_F(Upgrades, SaveHoldsEachLevelIndexByIdInTheLevelDatabaseAndTheUnlockGlobally) {
    // "retired" is not an upgrade of this group. Uploading must keep such entries, so the new
    // indices are merged into the saved object instead of replacing it.
    SaveManager::Upload("playerUpgrades", engine::Json{{"retired", 3}, {"speed", 1}}, 1);
    group->Download();
    coins->SetAmount(20);
    // Speed starts at saved index 1, where the next level costs 20, and moves to index 2.
    Agent("speed")->Upgrade();
    group->Upload();
    group->UnlockUpgradeGroup();
    // The store is read directly below, so pending data has to be written out first.
    SaveManager::ForceSave();
    EXPECT_EQ(engine::Json::parse(*store().GetString(Key("level1")))["playerUpgrades"],
              engine::Json::parse(R"({"retired": 3, "speed": 2, "capacity": 0, "worker": 0})"));
    // The unlock flag goes to the global entry under the save key plus "_unlocked", apart from the
    // levels, which go to the level1 entry.
    EXPECT_EQ(engine::Json::parse(*store().GetString(Key("global")))["playerUpgrades_unlocked"], true);
    group->Download();
    EXPECT_TRUE(group->IsUnlocked());
}

TEST_F(Upgrades, ValueTextsArePlainNumbersOrSpeedAndCapacity) {
    group->Download();
    auto speedAgent = Agent("speed"), capacityAgent = Agent("capacity"), worker = Agent("worker");
    // Whole values print without decimals: 4.0 becomes "4", while 4.5 keeps its fraction.
    EXPECT_EQ(speedAgent->CurrentUpgradeValueString(), "4");
    EXPECT_EQ(speedAgent->NextUpgradeValueString(), "4.5");
    EXPECT_EQ(capacityAgent->NextUpgradeValueString(), "12");
    EXPECT_FALSE(speedAgent->IsMultipleValuedStat());
    EXPECT_TRUE(worker->IsMultipleValuedStat());
    // A level with two values prints both, joined by a semicolon, speed before capacity.
    EXPECT_EQ(worker->CurrentUpgradeValueString(), "2.5;3");
    EXPECT_EQ(worker->NextUpgradeValueString(), "3;4");
}

// Agents of an earlier scene must not keep listening to the wallet, or each
// level load would stack another one on the coins.
TEST_F(Upgrades, ASecondLoadLeavesNoOldAgentOnThePriceResource) {
    // Taken before any agent exists, so the counts below measure only what agents add.
    const size_t before = coins->AmountChanged.size();
    group->Download();
    auto first = Agent("speed");
    EXPECT_EQ(coins->AmountChanged.size(), before + 1);
    group->Download();
    // The first agent is still alive, as its use further down shows, so the count falls because
    // the load unhooks it and not because it was destroyed.
    EXPECT_EQ(coins->AmountChanged.size(), before);
    // Asking for an agent after the load makes a new one, and it adds a single listener again.
    auto second = Agent("speed");
    EXPECT_NE(first, second);
    EXPECT_EQ(coins->AmountChanged.size(), before + 1);
    int oldUpgraded = 0;
    first->Upgraded.Subscribe([&] { ++oldUpgraded; });
    coins->SetAmount(10);
    // The old agent must stay silent when its successor buys the same upgrade.
    second->Upgrade();
    EXPECT_EQ(oldUpgraded, 0);
}

TEST_F(Upgrades, LookupsByIdAndInListOrder) {
    EXPECT_THAT(group->GetUpgradeIds(), ElementsAre("speed", "capacity", "worker"));
    EXPECT_EQ(group->GetUpgradeById("capacity")->Id(), "capacity");
    // Ids are matched case-sensitively, and an unknown id gives null instead of throwing.
    EXPECT_EQ(group->GetUpgradeById("Capacity"), nullptr);
    EXPECT_EQ(*group->GetUpgradeById("speed")->AssetId(), "speed");
    StatSystem::UpgradeIdsDropDown pick;
    // With no group chosen the list is empty. With one it holds one entry more than the group's
    // three ids.
    EXPECT_TRUE(pick.UpgradeIdsQuery().empty());
    pick.Upgrade = group;
    EXPECT_EQ(pick.UpgradeIdsQuery().size(), 4u);
}

TEST_F(Upgrades, AnUnknownUpgradeKindNamesTheFilePointerAndType) {
    // The first entry is a known kind and the second is not, so the error has to point at index 1
    // and not merely at the list.
    Write("assets/bad.json", {{"type", "StatUpgradeGroup"},
                              {"fields", {{"_upgrades", {{{"type", "IntStatUpgradeData"}}, {{"type", "LongStatUpgradeData"}}}}}}});
    try {
        _assets->LoadAsset("assets/bad.json");
        // Reached only if the load did not throw, which must fail the test.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("assets/bad.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("/fields/_upgrades/1/type"));
        EXPECT_THAT(e.what(), testing::HasSubstr("'LongStatUpgradeData'"));
    }
}

}  // namespace
