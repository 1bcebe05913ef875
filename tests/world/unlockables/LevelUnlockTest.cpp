#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"
#include "world/unlockables/UnlockableObject.h"

using testing_support::TestWorld;

namespace {

// Level 1's guids, as its unlockable database names them.
constexpr const char* Workshop = "acdc8985-64eb-45b9-b244-dbfb03bda29d";
constexpr const char* BuildSite = "40631ec9-22e0-4da6-9774-2cf001526f54";
constexpr const char* Market = "4401d41a-a1fd-41f8-876f-f8a790b18f69";
constexpr const char* FencedArea = "aa2cbbe3-c35e-4109-878f-ed081283d636";

class LevelUnlocks : public testing_support::GameBoot {
protected:
    void BootLevel() {
        Boot();
        PlayUntil("S_Level_1");
    }
    // Whether the unlockable object of that name shows.
    bool Shown(std::string_view name) {
        for (UnlockableObject* object : engine::FindObjectsOfType<UnlockableObject>(/*includeInactive=*/true))
            if (object->gameObject().name() == name) return object->gameObject().activeSelf();
        ADD_FAILURE() << "level 1 has no unlockable '" << name << "'";
        return false;
    }
    std::vector<std::string> UnlockErrors() {
        std::vector<std::string> found;
        for (const std::string& error : _log.errors())
            if (error.find("nlockable") != std::string::npos) found.push_back(error);
        return found;
    }
};

TEST_F(LevelUnlocks, TheMarketRevealsTheNextSpotsAndTheGardenOpensEitherWayAndARestartKeepsIt) {
    BootLevel();
    EXPECT_THAT(UnlockErrors(), testing::IsEmpty());
    EXPECT_TRUE(Shown("Market Pay Spot")) << "the first pay spot stands from the start";
    for (const char* name : {"Workshop", "Market", "Workshop Pay Spot", "Fenced Area", "Flower Garden"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Fence Barrier")) << "the barrier comes with the build site";

    UnlockableManager::UnlockObject(Market);
    EXPECT_TRUE(Shown("Market"));
    EXPECT_TRUE(Shown("Workshop Pay Spot")) << "the market's unlock reveals the next pay spot";
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked(BuildSite)) << "and the build site";
    EXPECT_TRUE(Shown("Fence Barrier")) << "the barrier stands while the build site waits";
    EXPECT_FALSE(Shown("Flower Garden")) << "the garden needs the market and the fenced area, or the statue";
    UnlockableManager::UnlockObject(FencedArea);
    EXPECT_TRUE(Shown("Flower Garden"));
    EXPECT_FALSE(Shown("Fence Barrier"));
    Quit();

    const engine::Json saved = Entry("level1")["unlockableData"];
    EXPECT_EQ(saved[Market], engine::Json::parse(R"({"Unlocked": true})"));
    EXPECT_EQ(saved[Workshop], engine::Json::parse(R"({"Unlocked": false})"));
    EXPECT_EQ(saved.size(), 8u);

    OpenStore();
    BootLevel();
    for (const char* name : {"Market", "Workshop Pay Spot", "Fenced Area", "Flower Garden"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Workshop"));
    EXPECT_FALSE(Shown("Fence Barrier"));
}

// The other way into the garden: the workshop cascades through the statue.
TEST_F(LevelUnlocks, TheWorkshopCascadesThroughTheStatueToTheGarden) {
    BootLevel();
    UnlockableManager::UnlockObject(Workshop);
    EXPECT_TRUE(Shown("Workshop"));
    EXPECT_TRUE(Shown("Flower Garden"));
    EXPECT_FALSE(Shown("Market"));
}

}  // namespace
