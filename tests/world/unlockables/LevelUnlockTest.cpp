/*
 * The game is booted and played to its first level, then guids are unlocked through the static
 * manager and the tests check which named objects show. The helpers search inactive objects too,
 * since a locked one is inactive. The first test also quits, reads the stored database and boots
 * again to see the same state without any unlock call. The others follow the room chain and the
 * second way into the garden.
 */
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
constexpr const char* Room2 = "14cc2dd4-4357-4b1a-86c3-4659f434e1df";

class LevelUnlocks : public testing_support::GameBoot {
protected:
    void BootLevel() {
        Boot();
        PlayUntil("S_Level_1");
    }
    // Whether the unlockable object of that name shows.
    bool Shown(std::string_view name) {
        // Only the object's own active flag is read, not its parents', and the first object with a
        // matching name decides.
        for (UnlockableObject* object : engine::FindObjectsOfType<UnlockableObject>(/*includeInactive=*/true))
            if (object->gameObject().name() == name) return object->gameObject().activeSelf();
        // A misspelt name records a failure of its own. Otherwise the false returned below would
        // let an expectation that something is hidden pass unnoticed.
        ADD_FAILURE() << "level 1 has no unlockable '" << name << "'";
        return false;
    }
    int RoomsFurnished() {
        int furnished = 0;
        // The rooms share one name, so they are counted here; Shown would stop at the first. Each
        // match adds 1 through the bool.
        for (UnlockableObject* object : engine::FindObjectsOfType<UnlockableObject>(/*includeInactive=*/true))
            furnished += object->gameObject().name() == "Room" && object->gameObject().activeSelf();
        return furnished;
    }
    std::vector<std::string> UnlockErrors() {
        std::vector<std::string> found;
        for (const std::string& error : _log.errors())
            if (error.find("nlockable") != std::string::npos) found.push_back(error);
        // The search text leaves out the first letter, so it matches both "Unlockable" and
        // "unlockable".
        return found;
    }
};

TEST_F(LevelUnlocks, TheMarketRevealsTheNextSpotsAndTheGardenOpensEitherWayAndARestartKeepsIt) {
    BootLevel();
    // Checked before any unlock, so an error here comes from loading the level and not from play.
    EXPECT_THAT(UnlockErrors(), testing::IsEmpty());
    EXPECT_TRUE(Shown("Market Pay Spot")) << "the first pay spot stands from the start";
    for (const char* name : {"Workshop", "Market", "Workshop Pay Spot", "Fenced Area", "Flower Garden", "Hotel",
                             "Restaurant", "Room 2 Pay Spot"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Fence Barrier")) << "the barrier comes with the build site";

    // This one call must cascade: only the market's guid is named, yet the pay spots, the hotel
    // with one room and the build site follow.
    UnlockableManager::UnlockObject(Market);
    EXPECT_TRUE(Shown("Market"));
    EXPECT_TRUE(Shown("Workshop Pay Spot")) << "the market's unlock reveals the next pay spot";
    // A fresh game can't earn the workshop's price before customers pay: the
    // hotel opens with the market, its first room furnished.
    for (const char* name : {"Hotel", "Restaurant", "Room 2 Pay Spot"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_EQ(RoomsFurnished(), 1);
    for (const char* name : {"Room 3 Pay Spot", "Cleaner Pay Spot", "Preparer Pay Spot"}) EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked(BuildSite)) << "and the build site";
    EXPECT_TRUE(Shown("Fence Barrier")) << "the barrier stands while the build site waits";
    EXPECT_FALSE(Shown("Flower Garden")) << "the garden needs the market and the fenced area, or the statue";
    // With the market already unlocked, the fenced area completes the garden's first condition. It
    // also takes away the barrier that the build site had brought.
    UnlockableManager::UnlockObject(FencedArea);
    EXPECT_TRUE(Shown("Flower Garden"));
    EXPECT_FALSE(Shown("Fence Barrier"));
    // Quitting comes before the read below, so the test sees what the finished run left in the
    // store.
    Quit();

    const engine::Json saved = Entry("level1")["unlockableData"];
    EXPECT_EQ(saved[Market], engine::Json::parse(R"({"Unlocked": true})"));
    EXPECT_EQ(saved[Workshop], engine::Json::parse(R"({"Unlocked": false})"));
    // Locked entries are written as well, as the workshop's false above shows, so the size covers
    // more than what was unlocked.
    EXPECT_EQ(saved.size(), 19u);

    // Reopens the store so that the second boot reads the file. No unlock is called after this, so
    // what shows comes from the save.
    OpenStore();
    BootLevel();
    for (const char* name : {"Market", "Workshop Pay Spot", "Fenced Area", "Flower Garden"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Workshop"));
    EXPECT_FALSE(Shown("Fence Barrier"));
}

// The hotel's rooms are bought one after the other; the second room's spot
// also offers the two assistants.
TEST_F(LevelUnlocks, EachRoomRevealsTheNextRoomsPaySpotAndTheSecondOneTheAssistants) {
    BootLevel();
    UnlockableManager::UnlockObject(Market);
    // The market has furnished one room and this adds the second, giving 2. Room 4's spot stays
    // hidden, since the cascade goes only one room ahead.
    UnlockableManager::UnlockObject(Room2);
    EXPECT_EQ(RoomsFurnished(), 2);
    for (const char* name : {"Room 3 Pay Spot", "Cleaner Pay Spot", "Preparer Pay Spot"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Room 4 Pay Spot"));
    EXPECT_THAT(UnlockErrors(), testing::IsEmpty());
}

// The other way into the garden: the workshop cascades through the statue.
TEST_F(LevelUnlocks, TheWorkshopCascadesThroughTheStatueToTheGarden) {
    BootLevel();
    UnlockableManager::UnlockObject(Workshop);
    EXPECT_TRUE(Shown("Workshop"));
    EXPECT_TRUE(Shown("Flower Garden"));
    // The hidden market proves that the garden opened by its other condition, not by the market
    // and the fenced area.
    EXPECT_FALSE(Shown("Market"));
}

}  // namespace
