#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    static engine::Button* FindButton(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
            if (button->gameObject().name() == name) return button;
        return nullptr;
    }
    static std::vector<UI_StatUpgradeItem*> Rows() {
        return engine::FindObjectsOfType<UI_StatUpgradeItem>(true);
    }
    static UI_StatUpgradeItem& Row(const std::string& id) {
        for (auto* row : Rows())
            if (row->UpgradeAgent()->Id() == id) return *row;
        throw std::runtime_error("no row " + id);
    }
    static std::string Text(UI_StatUpgradeItem& row, const char* child) {
        return row.transform().Find(child)->gameObject().GetComponent<engine::Text>()->text();
    }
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

    Resource& coins = *speed.UpgradeAgent()->NextUpgradePrice()->Resource();
    coins.SetAmount(30);
    FindButton("rowBuy")->Press();  // the first row: walking speed
    _world->StepSeconds(0.2);
    EXPECT_EQ(coins.Amount(), 5);
    EXPECT_EQ(WalkingSpeed(), 4.6f);
    EXPECT_EQ(Text(speed, "rowLevel"), "Level 2/4");

    Quit();
    Boot();
    PlayUntil("S_Level_1");
    EXPECT_EQ(Entry("level1")["level1_playerUpgrades"], engine::Json::parse(R"({"walkingSpeed": 1, "stackCapacity": 0})"));
    EXPECT_EQ(Entry("level1")["level1_choppingUpgrades"], engine::Json::parse(R"({"choppingDamage": 0, "choppingSpeed": 0})"));
    EXPECT_EQ(WalkingSpeed(), 4.6f);
    EXPECT_EQ(Text(Row("walkingSpeed"), "rowLevel"), "Level 2/4");
}

}  // namespace
