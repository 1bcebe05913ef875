/*
 * Plays the booted game up to Level 1 and checks that levels bought with coins or earned by an ad
 * reach the row texts, the player's stat, the wallet and the save. Each test boots, plays until
 * the level scene, acts through the menu's buttons and components, and steps the world so that
 * effects settle before they are read. It then quits and boots again on the same save. Rows and
 * buttons are looked up afresh after a restart, since the earlier references belong to the world
 * that was left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_shop/ads/UI_MockAdDisplay.h"
#include "ads_shop/rewarded/UI_RewardedAdButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/stats/Unit.h"
#include "tests/support/game/GameBoot.h"
#include "world/upgrademenu/UI_StatUpgradeItem.h"
#include "world/upgrademenu/UI_UpgradeMenuOpenCloseAnimation.h"

using testing::ElementsAre;

namespace {

// Level 1 as shipped: the HUD's upgrades button opens the sliding menu with
// a tab per group; coins buy walking speed, which the player walks with.
class LevelUpgrades : public testing_support::GameBoot {
protected:
    // Takes the first button with this name, inactive ones included, so buttons of the closed menu
    // are found too. Names need not be unique: "rowBuy" yields the first row's button. Returns
    // null on a miss, so callers must pass a name that exists.
    static engine::Button* FindButton(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
            if (button->gameObject().name() == name) return button;
        return nullptr;
    }
    static std::vector<UI_StatUpgradeItem*> Rows() {
        return engine::FindObjectsOfType<UI_StatUpgradeItem>(true);
    }
    // Matches on the agent's id, so the rows must already be bound to their agents. A miss throws
    // with the id in the message, which ends the test at the lookup.
    static UI_StatUpgradeItem& Row(const std::string& id) {
        for (auto* row : Rows())
            if (row->UpgradeAgent()->Id() == id) return *row;
        throw std::runtime_error("no row " + id);
    }
    // The named child must exist and hold the Text on itself, not on an object beneath it.
    static std::string Text(UI_StatUpgradeItem& row, const char* child) {
        return row.transform().Find(child)->gameObject().GetComponent<engine::Text>()->text();
    }
    // Reads the stat from the player's own Unit, so a check on it proves that a purchase reached
    // the character and not just the menu's texts. Needs a scene with an object tagged Player.
    float WalkingSpeed() {
        auto& player = *_world->world().FindGameObjectsWithTag("Player").front();
        return player.GetComponent<ZanthGames::CombatSystem::Unit>()->GetStat<float>(ZanthGames::CombatSystem::UnitStatType::MoveSpeed)->Value();
    }
};

TEST_F(LevelUpgrades, TheHudButtonOpensTheMenuAndCoinsBuyWalkingSpeedThatSurvivesARestart) {
    Boot();
    PlayUntil("S_Level_1");
    auto* slide = engine::FindObjectsOfType<UI_UpgradeMenuOpenCloseAnimation>(true).front();
    EXPECT_FALSE(slide->gameObject().activeSelf());
    // The rows of both tabs exist before the menu is first opened: two player upgrades and two
    // chopping upgrades.
    ASSERT_EQ(Rows().size(), 4u);
    FindButton("upgradesButton")->Press();
    _world->StepSeconds(0.5);
    EXPECT_TRUE(slide->gameObject().activeInHierarchy());

    UI_StatUpgradeItem& speed = Row("walkingSpeed");
    EXPECT_TRUE(speed.gameObject().activeInHierarchy());
    EXPECT_FALSE(Row("choppingDamage").gameObject().activeInHierarchy());  // on the second tab
    EXPECT_EQ(Text(speed, "rowLevel"), "Level 1/4");
    EXPECT_EQ(Text(speed, "rowInfo"), "4 > 4.6");
    EXPECT_EQ(Text(Row("stackCapacity"), "rowCost"), "FREE");
    EXPECT_EQ(WalkingSpeed(), 4.0f);

    // The wallet is reached through the next level's price, which exists only while the row is
    // below its maximum.
    Resource& coins = *speed.UpgradeAgent()->NextUpgradePrice()->Resource();
    coins.SetAmount(30);
    FindButton("rowBuy")->Press();  // the first row: walking speed
    _world->StepSeconds(0.2);
    // The level costs 25, so 30 coins leave 5.
    EXPECT_EQ(coins.Amount(), 5);
    EXPECT_EQ(WalkingSpeed(), 4.6f);
    EXPECT_EQ(Text(speed, "rowLevel"), "Level 2/4");

    Quit();
    Boot();
    PlayUntil("S_Level_1");
    // The save holds 0-based indices: one purchase stores 1, which the row shows as Level 2/4.
    // Untouched upgrades are stored as 0.
    EXPECT_EQ(Entry("level1")["level1_playerUpgrades"], engine::Json::parse(R"({"walkingSpeed": 1, "stackCapacity": 0})"));
    EXPECT_EQ(Entry("level1")["level1_choppingUpgrades"], engine::Json::parse(R"({"choppingDamage": 0, "choppingSpeed": 0})"));
    EXPECT_EQ(WalkingSpeed(), 4.6f);
    EXPECT_EQ(Text(Row("walkingSpeed"), "rowLevel"), "Level 2/4");
}

// The row's ad button: closing the test ad gives the next level at no cost
// and starts the two-minute cooldown, which a restart keeps.
TEST_F(LevelUpgrades, AWatchedAdGivesTheNextLevelFreeAndItsCooldownSurvivesARestart) {
    Boot();
    PlayUntil("S_Level_1");
    FindButton("upgradesButton")->Press();
    _world->StepSeconds(0.5);
    UI_StatUpgradeItem& speed = Row("walkingSpeed");
    auto* ad = speed.GetComponentInChildren<UI_RewardedAdButton>(true);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->CallerId(), "walkingSpeed");
    Resource& coins = *speed.UpgradeAgent()->NextUpgradePrice()->Resource();
    // 7 coins are short of the 25 this level costs, so a level gained here cannot have been paid
    // for.
    coins.SetAmount(7);

    ad->ShowRewardedAd();
    _world->StepSeconds(0.2);
    auto panels = engine::FindObjectsOfType<ZanthGames::Monetization::Testing::UI_MockAdDisplay>(true);
    // The lines below use front(), so a wrong count has to end the test here.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels.front()->gameObject().activeInHierarchy()) << "the test ad shows";
    EXPECT_EQ(Text(speed, "rowLevel"), "Level 1/4") << "nothing before the ad is closed";
    panels.front()->Close();
    _world->StepSeconds(0.2);
    EXPECT_EQ(Text(speed, "rowLevel"), "Level 2/4");
    EXPECT_EQ(WalkingSpeed(), 4.6f);
    EXPECT_EQ(coins.Amount(), 7) << "an ad's level costs nothing";
    EXPECT_TRUE(ad->OnCooldown());
    // A step of 0.2 seconds lies between closing the ad and this reading, hence the tolerance of
    // one second.
    EXPECT_NEAR(ad->Timer(), 120.0f, 1.0f);
    ad->ShowRewardedAd();  // while cooling down: nothing
    _world->StepSeconds(0.2);
    EXPECT_FALSE(panels.front()->gameObject().activeInHierarchy());

    Quit();
    const engine::Json global = Entry("global");
    for (const char* key : {"cooldown_walkingSpeed", "interval_walkingSpeed", "LastRecordedTime_interval_walkingSpeed"})
        EXPECT_TRUE(global.contains(key)) << key << " in " << global.dump();
    // Counts the boots on this save: 1 after the first session, 2 at the end of the test.
    EXPECT_EQ(global["monetizationData"]["SessionNumber"], 1);
    EXPECT_TRUE(global.contains("first_ever_open"));
    Boot();
    PlayUntil("S_Level_1");
    EXPECT_EQ(Text(Row("walkingSpeed"), "rowLevel"), "Level 2/4");
    FindButton("upgradesButton")->Press();
    _world->StepSeconds(0.5);
    auto* again = Row("walkingSpeed").GetComponentInChildren<UI_RewardedAdButton>(true);
    EXPECT_TRUE(again->OnCooldown());
    // Loading the level and opening the menu may use up part of the 120 seconds, so a range is
    // checked instead of a value.
    EXPECT_GT(again->Timer(), 60.0f);
    EXPECT_LE(again->Timer(), 120.0f);
    Quit();
    EXPECT_EQ(Entry("global")["monetizationData"]["SessionNumber"], 2);
}

}  // namespace
