/*
 * Plays the build site of level 1 from chopping wood to a second start of the game. The unlocked
 * market makes the site appear, payment completes it, and completion unlocks the fenced area. The
 * test then quits, reads the saved entry, reopens the store and boots again to see that the result
 * lasts. Objects found in the first session belong to it and are looked up anew after the second
 * boot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "player/buildsites/MultiResourceCollector.h"
#include "player/combat/UnitHealth.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"
#include "world/unlockables/UnlockableObject.h"

using testing::ElementsAre;

namespace {

constexpr const char* MarketGuid = "4401d41a-a1fd-41f8-876f-f8a790b18f69";
// The test just asks about this id and does not unlock it, so a positive answer must come from the
// completed site.
constexpr const char* FencedAreaGuid = "aa2cbbe3-c35e-4109-878f-ed081283d636";

// The lookups search the running world, so they need `BootLevel` first.
class LevelBuildSite : public testing_support::GameBoot {
protected:
    testing_support::TestWorld& BootLevel() {
        Boot();
        return PlayUntil("S_Level_1");
    }
    engine::GameObject& Player() { return *_world->world().FindGameObjectsWithTag("Player").front(); }
    // Inactive objects are included because the site is hidden both before the market is unlocked
    // and after it is paid. Any count but one throws, so a changed level stops the test with a
    // clear message.
    MultiResourceCollector& Site() {
        auto sites = engine::FindObjectsOfType<MultiResourceCollector>(/*includeInactive=*/true);
        if (sites.size() != 1) throw std::runtime_error("level 1 should hold one build site");
        return *sites.front();
    }
    engine::GameObject& Named(std::string_view name) {
        for (UnlockableObject* object : engine::FindObjectsOfType<UnlockableObject>(/*includeInactive=*/true))
            if (object->gameObject().name() == name) return object->gameObject();
        throw std::runtime_error("no object " + std::string(name));
    }
};

TEST_F(LevelBuildSite, ChoppedWoodReachesTheWalletAndPayingTheSiteUnlocksTheFencedAreaForGood) {
    testing_support::TestWorld& tw = BootLevel();
    MultiResourceCollector& site = Site();
    // Index 0 is coins and index 1 is wood, the same order as in `CollectedValues()` and in the
    // saved list.
    Resource& coins = *site.Resources()[0];
    Resource& wood = *site.Resources()[1];
    EXPECT_FALSE(site.gameObject().activeInHierarchy());

    // Chopping a tree: its logs land around it and the player picks them up.
    auto trees = engine::FindObjectsOfType<ZanthGames::CombatSystem::UnitHealth>();
    ASSERT_FALSE(trees.empty());
    Player().transform().SetPosition(trees.front()->transform().position() + glm::vec3(1.3f, 0, 0));
    tw.StepSeconds(8);
    // A lower bound, since the number of logs gathered in eight seconds is not what this test pins
    // down.
    EXPECT_GE(wood.Amount(), 3);

    UnlockableManager::UnlockObject(MarketGuid);  // the market stands: the site appears
    ASSERT_TRUE(site.gameObject().activeInHierarchy());
    // Fixed amounts replace whatever was picked up, so the wallets can be checked exactly: 150 -
    // 20 = 130 coins and 40 - 10 = 30 wood.
    coins.SetAmount(150);
    wood.SetAmount(40);
    Player().transform().SetPosition(site.transform().position());
    tw.StepSeconds(15);
    EXPECT_THAT(site.CollectedValues(), ElementsAre(20, 10));
    EXPECT_EQ(coins.Amount(), 130);
    EXPECT_EQ(wood.Amount(), 30);
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked(FencedAreaGuid));
    EXPECT_TRUE(Named("Fenced Area").activeSelf());
    EXPECT_FALSE(site.gameObject().activeSelf());
    Quit();

    // The entry is read once the session has ended, and the same store is then opened for the
    // second boot.
    EXPECT_EQ(Entry("level1")["buildSite_fencedArea"], engine::Json::parse(R"({"CollectedAmounts": [20, 10]})"));
    OpenStore();
    BootLevel();
    // `Site()` is called again because the earlier reference is from the session that was quit.
    EXPECT_FALSE(Site().gameObject().activeSelf());
    EXPECT_THAT(Site().CollectedValues(), ElementsAre(20, 10));
    EXPECT_TRUE(Named("Fenced Area").activeSelf());
}

}  // namespace
