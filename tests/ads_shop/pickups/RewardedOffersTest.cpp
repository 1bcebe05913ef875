// Rewarded offers and their pickup: the money escalation, the choosers, the
// effects bar and its running kinds, the player's picker and when the offer opens.
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "shell/LevelManager.h"
#include "tests/ads_shop/pickups/PickupFixture.h"

namespace pickup_testing {
namespace {

// Offers are followed from choice to reward, either by calling Grant, SpawnAt or AddEffect
// directly or by walking the whole path of controller, trigger, panel and ad. Three pieces of
// shared state link the tests' objects: the saved count that sets the money price, the set of
// kinds in use, and the holders that name the active pickup and the picker. BuildLevel has to come
// first, and a Step follows each BuildPickup before the pickup is used.
struct RewardedOffersTest : PickupFixture {};

TEST_F(RewardedOffersTest, MoneyOffersEscalateByTheTakenCountAndSaveIt) {
    BuildLevel();
    // Counts 2 and 3 both pay 300, so the amount is looked up by the count and cannot be computed
    // as a multiple of it.
    const struct { int taken; int amount; } cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, 300}, {4, 400}, {5, 500}};
    for (const auto& c : cases) {
        ASSERT_EQ(overrider->SavedIndex(), c.taken);
        auto info = overrider->RequestData(&Offer("Money1"));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Amount, c.amount) << "taken " << c.taken;
        EXPECT_EQ(info->Text, "+" + std::to_string(c.amount));
        // Asking for the data leaves the count alone; only this call moves it, which the assertion
        // at the top of the next round relies on.
        overrider->IncreaseIndex();
    }
    EXPECT_FALSE(overrider->RequestData(&Offer("SpeedBoost"))) << "only resource offers escalate";
    EXPECT_EQ(SaveManager::Download<int>("override_index", -1), 6);

    // Two entries: both get the escalated amount; the count moves once.
    Offer("Money2").Grant(nullptr);
    // The count is 6 here, which pays 600. Had it moved between the two entries, the gems would
    // have received 700.
    EXPECT_EQ(Coins().Amount(), 600);
    EXPECT_EQ(Asset<Resource>("assets/Gems.json").Amount(), 600);
    EXPECT_EQ(overrider->SavedIndex(), 7);
    EXPECT_EQ(UI_RewardedAdOfferDisplay::RewardText(Offer("Money1")), "+700") << "the panel shows what it will grant";
}

TEST_F(RewardedOffersTest, AnEmptyPriceTableLeavesTheOffersOwnAmounts) {
    BuildLevel("[]");
    EXPECT_FALSE(overrider->RequestData(&Offer("Money1")));
    Offer("Money1").Grant(nullptr);
    EXPECT_EQ(Coins().Amount(), 50);
    // A grant without an escalated price leaves the count at 0.
    EXPECT_EQ(overrider->SavedIndex(), 0);
    EXPECT_EQ(UI_RewardedAdOfferDisplay::RewardText(Offer("Money1")), "Get +50 coins");
}

TEST_F(RewardedOffersTest, TheIncrementalPickupAdvancesOnPicksOnlyAndKeepsTheLastOffer) {
    BuildLevel();
    RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupIncremental", {"Money1", "Money2", "Money3"});
    tw.Step();
    pickup->SpawnAt({1, 0, 1});
    EXPECT_EQ(pickup->CurrentData(), &Offer("Money1"));
    pickup->Cancel();  // a cancelled spawn does not count
    pickup->SpawnAt({1, 0, 1});
    EXPECT_EQ(pickup->CurrentData(), &Offer("Money1"));
    std::vector<RewardedAdDataHolderBaseSO*> carried;
    for (int i = 0; i < 4; ++i) {
        // Raising Picked stands for a pick without going through the panel and the ad.
        pickup->Picked.Raise();
        pickup->SpawnAt({1, 0, 1});
        carried.push_back(pickup->CurrentData());
    }
    // Four picks lead to Money2, Money3, Money3, Money3: the choice stops at the last offer while
    // the saved count goes on to 4. The count can therefore exceed the number of offers and must
    // be limited when it is used as an index.
    EXPECT_EQ(carried, (std::vector<RewardedAdDataHolderBaseSO*>{&Offer("Money2"), &Offer("Money3"), &Offer("Money3"),
                                                                  &Offer("Money3")}));
    EXPECT_EQ(SaveManager::Download<int>("__rv_pickup1_picked_count", -1), 4);
}

TEST_F(RewardedOffersTest, TheRandomPickupNeverCarriesTheSameOfferTwiceInARow) {
    BuildLevel();
    engine::Random::InitState(7);
    // With two offers the rule forces strict alternation; with three there is still a random
    // choice between the other two.
    for (const std::vector<std::string>& offers :
         {std::vector<std::string>{"Money1", "Money2"}, std::vector<std::string>{"Money1", "Money2", "Money3"}}) {
        RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupRandom", offers);
        tw.Step();
        // Each pickup starts with no previous offer, so its first spawn may carry any of them.
        RewardedAdDataHolderBaseSO* previous = nullptr;
        for (int i = 0; i < 40; ++i) {
            pickup->SpawnAt({0, 0, 0});
            ASSERT_NE(pickup->CurrentData(), nullptr);
            EXPECT_NE(pickup->CurrentData(), previous) << offers.size() << " offers, spawn " << i;
            previous = pickup->CurrentData();
        }
    }
}

TEST_F(RewardedOffersTest, APickupWithoutOffersIsReportedAndDespawned) {
    BuildLevel();
    RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupIncremental", {});
    tw.Step();
    lastController->SpawnPickupAt(&player->transform());
    EXPECT_FALSE(pickup->IsActive());
    // The holder must be cleared too, or it would go on naming a pickup that is not showing.
    EXPECT_FALSE(Asset<ActivePickupHolderSO>("assets/ActivePickup.json").HasActivePickup());
    EXPECT_TRUE(log.Contains("has no offers to carry"));
}

TEST_F(RewardedOffersTest, AddingARunningEffectAgainRestartsItsIconAndTheKindStaysInUse) {
    BuildLevel();
    const IDisplayableEffect* boost = &Offer("SpeedBoost");
    bar->AddEffect(boost, RVType::Speed);
    tw.StepSeconds(15);
    UI_DisplayableEffect* first = bar->DisplayOf(boost);
    ASSERT_NE(first, nullptr);
    // Fifteen of the twenty seconds are gone; the tolerance covers the rounding of whole frames.
    EXPECT_NEAR(first->TimeLeft(), 5, 0.05);
    std::vector<RVType> removed;
    InUse().RemovedInUseRV.Subscribe([&](RVType t) { removed.push_back(t); });

    bar->AddEffect(boost, RVType::Speed);
    UI_DisplayableEffect* second = bar->DisplayOf(boost);
    ASSERT_NE(second, first);
    EXPECT_FLOAT_EQ(second->TimeLeft(), 20);
    EXPECT_TRUE(first->HasEnded());
    // This is 25 s after the first AddEffect, past the end of the replaced icon. If that icon
    // still counted, the kind would have been released by now.
    tw.StepSeconds(10);
    EXPECT_TRUE(InUse().Contains(RVType::Speed)) << "replacing an icon is not running out";
    EXPECT_TRUE(removed.empty());
    tw.StepSeconds(10.2);
    EXPECT_FALSE(InUse().Contains(RVType::Speed));
    // Exactly one removal is reported for the two additions.
    EXPECT_EQ(removed, std::vector<RVType>{RVType::Speed});
    EXPECT_EQ(bar->DisplayCount(), 0u);
    // The text has minutes and seconds only, so 65 minutes wraps to 05:00. Fractions are cut, not
    // rounded: 75.9 s gives 01:15.
    EXPECT_EQ(UI_DisplayableEffect::TimerText(65 * 60), "05:00");
    EXPECT_EQ(UI_DisplayableEffect::TimerText(75.9f), "01:15");
}

TEST_F(RewardedOffersTest, TheValueBoostRaisesTheValueForItsDurationThenEnds) {
    BuildLevel();
    auto& speed = Asset<FloatAsset>("assets/Speed.json");
    auto& settings = Asset<RewardedAdPickupControllerSettingsSO>("assets/SpeedSettings.json");
    // The flag is set by hand so that the end of the boost has something to clear.
    settings.SetIsActive(true);
    Offer("ValueBoost").Grant(nullptr);
    EXPECT_FLOAT_EQ(speed.Value(), 5.5f);
    EXPECT_EQ(bar->DisplayCount(), 1u);
    // The boost lasts 8 s: the value still holds at 7.9 s and is back to 4.0 by 8.2 s.
    tw.StepSeconds(7.9);
    EXPECT_FLOAT_EQ(speed.Value(), 5.5f);
    EXPECT_TRUE(settings.IsActive());
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(speed.Value(), 4.0f);
    EXPECT_FALSE(settings.IsActive());
    EXPECT_FALSE(InUse().Contains(RVType::Speed));
}

TEST_F(RewardedOffersTest, ALevelSwitchClearsTheBarAndItsRunningKinds) {
    BuildLevel();
    bar->AddEffect(&Offer("SpeedBoost"), RVType::Speed);
    bar->AddEffect(&Offer("Money1"), RVType::Money);
    // Without this check the empty results below could pass simply because nothing had been added.
    ASSERT_EQ(InUse().InUseRVs().size(), 2u);
    LevelManager::LevelSwitched.Raise();
    tw.Step();
    EXPECT_EQ(bar->DisplayCount(), 0u);
    EXPECT_TRUE(InUse().InUseRVs().empty()) << "no icon runs, so no kind is in use";
    // The icon objects must be gone as well, not just the bar's record of them.
    EXPECT_TRUE(bar->ActiveBoostersCollector()->children().empty());
}

TEST_F(RewardedOffersTest, ThePickerIsTheHoldersWhileEnabledAndHoldersForgetDestroyedObjects) {
    BuildLevel();
    auto& holder = Asset<RewardedAdPickupPickerHolder>("assets/PickerHolder.json");
    EXPECT_EQ(holder.Picker(), picker);
    picker->SetEnabled(false);
    EXPECT_EQ(holder.Picker(), nullptr);
    picker->SetEnabled(true);
    EXPECT_EQ(holder.Picker(), picker);

    RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupIncremental", {"Money1"});
    tw.Step();
    lastController->SpawnPickupAt(&player->transform());
    auto& active = Asset<ActivePickupHolderSO>("assets/ActivePickup.json");
    EXPECT_EQ(active.ActivePickup(), pickup);
    // Both objects are destroyed without a Cancel or a disable first, so the holders have to
    // notice the destruction itself instead of keeping dangling pointers.
    engine::Destroy(pickup->gameObject());
    engine::Destroy(*player);
    tw.Step();
    EXPECT_FALSE(active.HasActivePickup());
    EXPECT_EQ(holder.Picker(), nullptr);
}

TEST_F(RewardedOffersTest, TheOfferOpensOnceTheStillPlayerStandsInsideAndGrantsOnTheAdsSuccess) {
    BuildLevel();
    RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupIncremental", {"Money1"});
    tw.Step();
    lastController->SpawnPickupAt(&player->transform());
    mover->SetMoveIntensity(1);
    Enter(*pickup);
    // One second is well past the short wait after a spawn, so only the walking keeps the panel
    // closed. Once the player stands still, a single Step opens it.
    tw.StepSeconds(1);
    EXPECT_FALSE(PanelOpen()) << "the player walks through";
    mover->SetMoveIntensity(0);
    tw.Step();
    EXPECT_TRUE(PanelOpen());
    panel->Cancel();
    EXPECT_FALSE(pickup->IsActive()) << "a cancel takes the pickup away";

    // Again, with the ad failing: nothing is granted and the pickup stays.
    lastController->SpawnPickupAt(&player->transform());
    Enter(*pickup);
    tw.Step();
    EXPECT_FALSE(PanelOpen()) << "not within a quarter second of the spawn";
    tw.StepSeconds(0.3);
    ASSERT_TRUE(PanelOpen());
    ads->SetForceFailRewardedAd(true);
    // The forced failure closes the panel within this call. The player is still inside the pickup,
    // yet the offer must not open again by itself.
    watchButton->ShowRewardedAd();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Coins().Amount(), 0);
    EXPECT_TRUE(pickup->IsActive());
    tw.StepSeconds(1);
    EXPECT_FALSE(PanelOpen()) << "once per entry";

    ads->SetForceFailRewardedAd(false);
    // Leaving and entering again makes the offer available once more. The spawn is over a second
    // old by now, so one Step is enough.
    Exit(*pickup);
    Enter(*pickup);
    tw.Step();
    ASSERT_TRUE(PanelOpen());
    WatchAd();
    // The offer's own amount is 50, so 100 shows that the table was used. Being its first price,
    // it also shows that neither the cancel nor the failed ad moved the count.
    EXPECT_EQ(Coins().Amount(), 100) << "the table's first price";
    EXPECT_FALSE(pickup->IsActive());
    EXPECT_TRUE(Asset<RewardedAdPickupControllerSettingsSO>("assets/MoneySettings.json").IsActive());
}

TEST_F(RewardedOffersTest, ABoostOfferSpeedsThePlayersUnitAndShowsItsIcon) {
    BuildLevel();
    RewardedAdPickupBase* pickup = BuildPickup("RewardedAdPickupIncremental", {"SpeedBoost"}, "SpeedEvent", "SpeedSettings");
    tw.Step();
    lastController->SpawnPickupAt(&player->transform());
    // No move intensity is set in this test, so it relies on the player standing still from the
    // start.
    Enter(*pickup);
    tw.StepSeconds(0.3);
    ASSERT_TRUE(PanelOpen());
    WatchAd();
    EXPECT_FLOAT_EQ(MoveSpeed(), 6.0f);
    EXPECT_TRUE(InUse().Contains(RVType::Speed));
    // The boost lasts 20 s; just after that the speed falls from 6 back to 4 and the kind is free
    // again.
    tw.StepSeconds(20.2);
    EXPECT_FLOAT_EQ(MoveSpeed(), 4.0f);
    EXPECT_FALSE(InUse().Contains(RVType::Speed));
}

}  // namespace
}  // namespace pickup_testing
