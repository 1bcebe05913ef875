// The game's ads on its persistent root: the mock service registered with a
// rewarded ad available, its test ad closed by its button, the monetization
// record counting app starts in the global database.
#include <gtest/gtest.h>

#include "ads_shop/ads/IAdsService.h"
#include "ads_shop/ads/MonetizationDataCenter.h"
#include "ads_shop/ads/UI_MockAdDisplay.h"
#include "core/services/ServiceLocator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/support/game/GameBoot.h"

using namespace ZanthGames::Monetization;

namespace {

class PersistentAds : public testing_support::GameBoot {};

TEST_F(PersistentAds, TheTestAdClosesByItsButtonAndGrantsAndAppStartsAreCounted) {
    Boot();
    PlayUntil("S_Level_1");
    IAdsService* ads = ZanthGames::Services::ServiceLocator::Get<IAdsService>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsRewardedAdAvailable());
    EXPECT_EQ(MonetizationDataCenter::SessionNumber(), 1);

    int granted = 0;
    ads->ShowRewardedAd("Test;Persistent", [&] { ++granted; }, nullptr);
    auto* panel = engine::FindObjectOfType<Testing::UI_MockAdDisplay>(/*includeInactive=*/true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    engine::Button* close = panel->GetComponentInChildren<engine::Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    Quit();

    Boot();
    PlayUntil("S_Level_1");
    EXPECT_EQ(MonetizationDataCenter::SessionNumber(), 2);
    Quit();
    EXPECT_EQ(Entry("global")["monetizationData"]["SessionNumber"], 2);
}

}  // namespace
