// Level 1 as shipped: buying short of coins brings a money pickup whose ad
// grants the table's amount (nothing when the ad fails), a speed pickup's
// boost and icon run out, and a restart keeps coins and the offer counts.
#include <gtest/gtest.h>

#include "ads_shop/ads/MockAdsService.h"
#include "ads_shop/ads/UI_MockAdDisplay.h"
#include "ads_shop/pickups/RewardedAdPickupBase.h"
#include "ads_shop/pickups/UI_DisplayableEffectService.h"
#include "ads_shop/rewarded/UI_RewardedAdOfferDisplay.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "player/stats/Unit.h"
#include "tests/support/game/GameBoot.h"
#include "world/upgrademenu/UI_StatUpgradeItem.h"

namespace {

using namespace ZanthGames::Monetization::RewardedAds;

// Drives the shipped level through its real objects, found by type, name or tag, and calls their
// handlers directly instead of walking the player about.
class LevelPickups : public testing_support::GameBoot {
protected:
    // Inactive objects are searched too, since a pickup may not be showing yet. It returns a
    // reference, so a missing name throws and fails the test instead of yielding null.
    static RewardedAdPickupBase& Pickup(const std::string& name) {
        for (auto* pickup : engine::FindObjectsOfType<RewardedAdPickupBase>(true))
            if (pickup->gameObject().name() == name) return *pickup;
        throw std::runtime_error("no pickup " + name);
    }
    static UI_RewardedAdButton& Watch() {
        for (auto* button : engine::FindObjectsOfType<UI_RewardedAdButton>(true))
            if (button->gameObject().name() == "Watch") return *button;
        throw std::runtime_error("no watch button");
    }
    static bool PanelOpen() {
        return engine::FindObjectsOfType<UI_RewardedAdOfferDisplay>(true).front()->Panel()->activeSelf();
    }
    engine::GameObject& Player() { return *_world->world().FindGameObjectsWithTag("Player").front(); }
    engine::Collider& PlayerCollider() { return *Player().GetComponent<engine::CharacterController>(); }
    float WalkingSpeed() {
        return Player().GetComponent<ZanthGames::CombatSystem::Unit>()
            ->GetStat<float>(ZanthGames::CombatSystem::UnitStatType::MoveSpeed)
            ->Value();
    }
    // Only for an ad that really opens: the reward comes when the test ad is closed, and the step
    // lets the result settle. The forced failure below opens no ad, so it calls the button alone.
    void WatchToTheEnd() {
        Watch().ShowRewardedAd();
        engine::FindObjectsOfType<ZanthGames::Monetization::Testing::UI_MockAdDisplay>(true).front()->Close();
        _world->Step();
    }
};

TEST_F(LevelPickups, BuyingShortOfCoinsBringsAMoneyPickupAndASpeedPickupBoostsForAMinute) {
    Boot();
    PlayUntil("S_Level_1");
    RewardedAdPickupBase& money = Pickup("Money Pickup");
    RewardedAdPickupBase& speed = Pickup("Speed Pickup");
    _world->StepSeconds(41);
    ASSERT_TRUE(money.IsActive()) << "the first scheduled pickup";
    // Clears the scheduled pickup, so the next activation can be put down to the failed purchase.
    money.Cancel();
    _world->Step();

    UI_StatUpgradeItem* row = engine::FindObjectsOfType<UI_StatUpgradeItem>(true).front();
    // Taken from the price of the upgrade itself, so the test empties the very resource that the
    // purchase needs.
    Resource& coins = *row->UpgradeAgent()->NextUpgradePrice()->Resource();
    coins.SetAmount(0);
    row->Upgrade();
    ASSERT_TRUE(money.IsActive()) << "buying short of coins asks for money";
    EXPECT_LE(glm::distance(money.transform().position(), Player().transform().position()), 10.0f);

    money.OnTriggerEnter(PlayerCollider());
    _world->StepSeconds(0.5);
    ASSERT_TRUE(PanelOpen());
    auto* ads = engine::FindObjectsOfType<ZanthGames::Monetization::Testing::MockAdsService>(true).front();
    ads->SetForceFailRewardedAd(true);
    Watch().ShowRewardedAd();
    _world->Step();
    EXPECT_EQ(coins.Amount(), 0);
    EXPECT_TRUE(money.IsActive()) << "a failed ad leaves the pickup";

    ads->SetForceFailRewardedAd(false);
    // Leaving and entering again counts as a new visit, which opens the offer panel a second time.
    money.OnTriggerExit(PlayerCollider());
    money.OnTriggerEnter(PlayerCollider());
    _world->StepSeconds(0.5);
    ASSERT_TRUE(PanelOpen());
    WatchToTheEnd();
    EXPECT_EQ(coins.Amount(), 100) << "the table's first price";
    EXPECT_FALSE(money.IsActive());

    _world->StepSeconds(0.5);
    ASSERT_TRUE(speed.IsActive()) << "speed's turn comes next";
    speed.OnTriggerEnter(PlayerCollider());
    _world->StepSeconds(0.5);
    ASSERT_TRUE(PanelOpen());
    WatchToTheEnd();
    // The boosted speed is 6, against 4 once the boost has run out.
    EXPECT_FLOAT_EQ(WalkingSpeed(), 6.0f);
    auto* bar = engine::FindObjectsOfType<UI_DisplayableEffectService>(true).front();
    EXPECT_EQ(bar->DisplayCount(), 1u);
    // The checks after 58 and 61 seconds lie on either side of the boost's minute: still running
    // at the first, gone at the second.
    _world->StepSeconds(58);
    EXPECT_FALSE(speed.IsActive()) << "no speed pickup while the boost runs";
    _world->StepSeconds(3);
    EXPECT_FLOAT_EQ(WalkingSpeed(), 4.0f);
    EXPECT_EQ(bar->DisplayCount(), 0u);

    Quit();
    Boot();
    PlayUntil("S_Level_1");
    // Read after a second boot, so these values came through the save. The money ad failed once
    // and succeeded once, yet its count is 1: only the granted ad was counted.
    EXPECT_EQ(Entry("level1")["override_index"], 1);
    EXPECT_EQ(Entry("level1")["__rv_money_picked_count"], 1);
    EXPECT_EQ(Entry("level1")["__rv_speed_picked_count"], 1);
    EXPECT_TRUE(Entry("global")["first_ever_open"].get<bool>());
}

}  // namespace
