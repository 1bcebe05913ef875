/*
 * Runs the attention camera inside the booted game instead of a hand-built rig. Unlocking objects
 * in the first level must turn the camera to each of them in order and then return it to the
 * gameplay view. The game is then closed and started again on its store, to show that objects
 * already unlocked ask for no focus a second time.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "shell/attention/AttentionCamera.h"
#include "shell/attention/UnlockableObjectCameraAttention.h"
#include "tests/support/game/GameBoot.h"
#include "world/unlockables/UnlockableManager.h"

namespace {

// Ids of unlockable objects in the level's data, so they must match it; the test finds the results
// by object name.
constexpr const char* Market = "4401d41a-a1fd-41f8-876f-f8a790b18f69";
constexpr const char* FencedArea = "aa2cbbe3-c35e-4109-878f-ed081283d636";

class LevelAttention : public testing_support::GameBoot {
protected:
    void BootLevel() {
        Boot();
        PlayUntil("S_Level_1");
        _world->StepSeconds(1.5);  // past the attention camera's start timer
    }
    // Needs a main camera with a brain, which LiveCamera checks for and this does not. The test
    // therefore asks LiveCamera first.
    static std::string Followed() {
        engine::VirtualCamera* camera = engine::CameraBrain::ForMainCamera()->ActiveVirtualCamera();
        return camera && camera->follow() ? camera->follow()->gameObject().name() : "nothing";
    }
    static std::string LiveCamera() {
        engine::CameraBrain* brain = engine::CameraBrain::ForMainCamera();
        if (!brain) return "no brain";
        engine::VirtualCamera* active = brain->ActiveVirtualCamera();
        return active ? active->gameObject().name() : "none";
    }
};

TEST_F(LevelAttention, TheCameraTurnsToEachNewlyUnlockedBuildingAndBack) {
    BootLevel();
    ASSERT_TRUE(AttentionCamera::HasInstance());
    EXPECT_EQ(LiveCamera(), "CM Gameplay");

    // The market opens the hotel, a dependant, whose turn comes first.
    UnlockableManager::UnlockObject(Market);
    // Two calls queue three focuses: hotel, market, fenced area.
    UnlockableManager::UnlockObject(FencedArea);
    _world->Step();
    EXPECT_EQ(LiveCamera(), "CM Attention 2");
    EXPECT_EQ(Followed(), "Hotel Reception");
    const char* next[][2] = {{"CM Attention 1", "Market"}, {"CM Attention 2", "Fenced Area"}};
    for (const auto& [camera, target] : next) {
        // The spare 0.05 s adds up to 0.15 s over the three waits, far less than one focus, so
        // each check still lands inside the intended one.
        _world->StepSeconds(2.05);  // a frame to spare: 1/60 s does not sum to 2 exactly
        EXPECT_EQ(LiveCamera(), camera);
        EXPECT_EQ(Followed(), target);
    }
    _world->StepSeconds(2.05);
    EXPECT_EQ(LiveCamera(), "CM Gameplay");
    EXPECT_FALSE(AttentionCamera::HasAttention());
    // Closing the game and reopening its store before the second boot means the unlocks seen there
    // were loaded, not left over from this run.
    Quit();

    // Unlocked at load: no focus on a restart; the rooms and assistants still to buy wait for theirs.
    OpenStore();
    BootLevel();
    // Inactive objects are included so that a focus on a building still switched off is checked
    // too. A focus stays subscribed exactly as long as its object is locked.
    for (auto* focus : engine::FindObjectsOfType<UnlockableObjectCameraAttention>(/*includeInactive=*/true)) {
        const std::string& name = focus->gameObject().name();
        const bool locked = name.starts_with("Guest Room") || name == "Cleaner" || name == "Preparer";
        EXPECT_EQ(focus->subscribed(), locked) << name;
    }
    EXPECT_EQ(AttentionCamera::Instance()->QueuedCount(), 0u);
    EXPECT_EQ(LiveCamera(), "CM Gameplay");
    EXPECT_THAT(_log.errors(), testing::IsEmpty());
}

}  // namespace
