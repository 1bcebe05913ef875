/*
 * Boots the whole game on its real content and checks play from the outside: wallets, saves,
 * input, camera and the shuttling walker. A test boots until a level is active, feeds keys or
 * touches to the input system or sets amounts, steps the world, then reads back positions,
 * animator values and stored entries. Boot has to come first, because the other helpers work on
 * the world it brings up. The restart test quits, reopens the store and boots a second time to
 * prove that the amounts come from the save.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/save/SaveManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "player/movement/DestinationShuttle.h"
#include "player/input/DragToMoveCanvas.h"
#include "player/input/JoystickVariants.h"
#include "engine/ui/RectTransform.h"
#include "player/resources/Resource.h"
#include "player/animation/SamplePlayerAnimationController.h"
#include "shell/LevelManager.h"
#include "tests/support/game/GameBoot.h"

using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// The repository's content, played in process on a preference store of the test's own.
class LevelPlay : public testing_support::GameBoot {
protected:
    // Starts the game and plays until `level` is the active scene.
    TestWorld& Boot(const char* level = "S_Level_1") {
        // The qualification matters: this Boot hides the base's, and a plain `Boot()` would call
        // itself with the default level without end.
        GameBoot::Boot();
        return PlayUntil(level);
    }
    // Returns void because the ASSERT macros leave the function with a bare return. A failure here
    // ends this helper, not the test that called it.
    void SwitchTo(int level) {
        ASSERT_TRUE(LevelManager::LoadLevel(level));
        _world->StepSeconds(1.5);
        ASSERT_EQ(LevelManager::GetActiveLevel(), level);
    }
    // Looked up by name at each use, so the tests hold no wallet reference across a level switch
    // or a restart.
    Resource& Wallet(const char* name) {
        return _world->scenes().assets().Load<Resource>(std::string("assets/resources/") + name + ".json");
    }
    engine::InputSystem& Input() { return _world->engine().Module<engine::InputSystem>(); }
    engine::GameObject& Player() {
        auto players = _world->world().FindGameObjectsWithTag("Player");
        EXPECT_EQ(players.size(), 1u);
        return *players.front();
    }
};

TEST_F(LevelPlay, LevelAmountsAreKeptPerLevelGlobalOnesEverywhereAndBothReadBackAfterARestart) {
    Boot();
    Wallet("Coins").SetAmount(50);
    Wallet("Wood").SetAmount(7);
    Wallet("Gems").SetAmount(5);
    Wallet("XP").SetAmount(120);
    SwitchTo(2);
    EXPECT_EQ(Wallet("Coins").Amount(), 0) << "level 2 has a wallet of its own";
    EXPECT_EQ(Wallet("Wood").Amount(), 0);
    EXPECT_EQ(Wallet("Gems").Amount(), 5) << "gems are global";
    EXPECT_EQ(Wallet("XP").Amount(), 120);
    // Differs from level 1's 50, so a mix-up between the two levels' entries would show in the
    // stored JSON.
    Wallet("Coins").SetAmount(11);
    Quit();

    EXPECT_EQ(Entry("level1")["resources"], engine::Json::parse(R"({"coins": 50, "wood": 7})"));
    // Wood was read but not set in level 2, and its entry still holds a 0.
    EXPECT_EQ(Entry("level2")["resources"], engine::Json::parse(R"({"coins": 11, "wood": 0})"));
    EXPECT_EQ(Entry("global")["resources"], engine::Json::parse(R"({"gems": 5, "xp": 120})"));

    OpenStore();
    Boot("S_Level_2");  // the last played level
    EXPECT_EQ(Wallet("Coins").Amount(), 11);
    EXPECT_EQ(Wallet("Gems").Amount(), 5);
    SwitchTo(1);
    EXPECT_EQ(Wallet("Coins").Amount(), 50);
    EXPECT_EQ(Wallet("Wood").Amount(), 7);
    EXPECT_EQ(Wallet("XP").Amount(), 120);
}

TEST_F(LevelPlay, ListenersOfGlobalResourcesKeepHearingAcrossLevelSwitches) {
    Boot();
    // As a persistent object would: subscribed once, on the first level.
    std::vector<int> gems, xp;
    Wallet("Gems").AmountChanged.Subscribe([&](int v) { gems.push_back(v); });
    Wallet("XP").AmountChanged.Subscribe([&](int v) { xp.push_back(v); });
    // Going there and back loads level 1 a second time, and nobody subscribes again in between.
    SwitchTo(2);
    SwitchTo(1);
    Wallet("Gems").IncreaseAmount(3);
    Wallet("XP").IncreaseAmount(40);
    // Exactly one value each: a lost subscription would leave the vector empty, and a notification
    // raised by a level load would add an entry.
    EXPECT_THAT(gems, testing::ElementsAre(3));
    EXPECT_THAT(xp, testing::ElementsAre(40));
    EXPECT_FALSE(_log.Contains("is listed by resource systems")) << "no resource is listed twice";
}

// Holds W for two seconds in level 1, headless, then lets go.
TEST_F(LevelPlay, HoldingUpWalksThePlayerAwayFromTheCameraThenItStops) {
    TestWorld& tw = Boot();
    engine::GameObject& player = Player();
    auto* mover = player.GetComponent<SamplePlayerAnimationController>();
    auto* animator = player.GetComponent<engine::Animator>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(animator, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    glm::vec3 away = camera->transform().forward();
    // The camera looks down, so its forward is flattened and brought back to length 1. The dot
    // products below then measure distance along the ground.
    away = glm::normalize(glm::vec3(away.x, 0, away.z));
    const glm::vec3 start = player.transform().position();
    const glm::vec3 cameraStart = camera->transform().position();
    const float startDistance = glm::length(start - cameraStart);
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);

    // One call presses the key, and it counts as held until the matching call with false.
    Input().FeedKey(engine::KeyCode::W, true);
    tw.StepSeconds(2);
    const glm::vec3 moved = player.transform().position() - start;
    // The design's rates: the speed limit eases toward MoveSpeed 4 at 3.5 per
    // second and the velocity follows it at 10 per second. Their integral over
    // 2 s is 4 (T - (b/a (1 - e^-aT) - a/b (1 - e^-bT)) / (b - a)).
    const double a = 3.5, b = 10, T = 2;
    // Comes to 4 * (2 - 0.385), about 6.46 units, where full speed from the first frame would give
    // 8.
    const double expected =
        4 * (T - (b / a * (1 - std::exp(-a * T)) - a / b * (1 - std::exp(-b * T))) / (b - a));
    EXPECT_NEAR(glm::dot(moved, away), expected, 0.2);
    // The vector is `away` turned a quarter round on the ground, so this is the sideways part of
    // the walk.
    EXPECT_LT(std::abs(glm::dot(moved, glm::vec3(away.z, 0, -away.x))), 0.05f) << "no drift sideways";
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
    EXPECT_GT(animator->GetFloat("MoveSpeed"), 3.5f);
    // The camera follows, a little behind: the player got further away from it.
    EXPECT_GT(glm::length(player.transform().position() - camera->transform().position()), startDistance);
    // The camera may trail by up to 1.5, so it has to have covered about 4.96 of the expected 6.46
    // units.
    EXPECT_GT(glm::dot(camera->transform().position() - cameraStart, away), expected - 1.5);

    Input().FeedKey(engine::KeyCode::W, false);
    tw.StepSeconds(2);
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_NEAR(glm::length(player.transform().position() - camera->transform().position()), startDistance, 0.05f)
        << "the camera caught up";
    EXPECT_EQ(mover->CurrentGait(), SamplePlayerAnimationController::GaitState::Idle);

    // The first key press also put the drag hint away for good.
    auto* hint = engine::FindObjectOfType<DragToMoveCanvas>(/*includeInactive=*/true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // Entry looks at what is stored, so the flag is written out before it is read.
    SaveManager::ForceSave();
    EXPECT_EQ(Entry("global")["touched"], true);
    SwitchTo(2);
    // Searched for again because the pointer above belongs to level 1's canvas.
    hint = engine::FindObjectOfType<DragToMoveCanvas>(/*includeInactive=*/true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "nor in any other level";
}

TEST_F(LevelPlay, TheOnScreenJoystickWalksThePlayerToo) {
    TestWorld& tw = Boot();
    engine::GameObject& player = Player();
    const glm::vec3 start = player.transform().position();
    // Wherever the HUD lays the pad out, pressing its centre takes it.
    auto* joystick = engine::FindObjectOfType<FixedJoystick>();
    ASSERT_NE(joystick, nullptr);
    const glm::vec2 pad = joystick->transform().Find("Background")->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
    Input().FeedTouch(0, pad, engine::TouchPhase::Began);
    // The press gets a frame of its own, so that the joystick has taken the finger before the drag
    // arrives.
    tw.Step();
    Input().FeedTouch(0, pad - glm::vec2(150, 0), engine::TouchPhase::Moved);  // full tilt to the left
    tw.StepSeconds(1.5);
    const glm::vec3 moved = player.transform().position() - start;
    // At the rates of the keyboard test 1.5 s would give about 4.5 units, so 2.5 is a loose bound
    // that mainly proves the direction.
    EXPECT_LT(moved.x, -2.5f);
    EXPECT_LT(std::abs(moved.z), 0.05f);
    Input().FeedTouch(0, pad - glm::vec2(150, 0), engine::TouchPhase::Ended);
    tw.StepSeconds(2);
    EXPECT_EQ(player.GetComponent<engine::Animator>()->GetFloat("MoveSpeed"), 0.0f);
}

TEST_F(LevelPlay, TheWalkerShuttlesBetweenItsTwoDestinationsOnTheNavMesh) {
    TestWorld& tw = Boot();
    auto* shuttle = engine::FindObjectOfType<DestinationShuttle>();
    ASSERT_NE(shuttle, nullptr);
    tw.StepSeconds(30);
    // Three arrivals mean the walker set out again after two of them, so reaching one end and
    // staying there does not pass.
    EXPECT_GE(shuttle->Arrivals(), 3) << "there and back, around the stone wall";
    EXPECT_FALSE(_log.Contains("no navigation mesh")) << "the level's mesh was baked";
}

}  // namespace
