/*
 * Boots the game's real content in process and checks that settings and sound are working once the
 * first level runs. The fixture starts the game and plays on to level 1, so each test begins with
 * that level loaded. One test changes stored settings and looks for the effect on the mixer, the
 * light, the camera and the saved data, while the other holds a key and gathers the footstep clips
 * it hears. Render settings are static state, so the fixture resets them on both sides of a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/GameTypes.h"
#include "shell/audio/AudioManager.h"
#include "shell/settings/SettingsDatabase.h"
#include "tests/support/game/GameBoot.h"

using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// The game's own content played in process: the start scene's settings and
// sound, level 1's appliers and the player's footsteps.
class GameSound : public testing_support::GameBoot {
protected:
    // Boot() has to come first because tw is bound to the world it returns. The resets come before
    // PlayUntil, so that what the start scene and level 1 apply is not wiped out afterwards.
    GameSound() : tw(Boot()) {
        HapticsManager::ForgetSupport();
        engine::RenderSettings::Reset();
        PlayUntil("S_Level_1");
    }
    ~GameSound() override { engine::RenderSettings::Reset(); }
    engine::GameObject& Find(const char* name) {
        engine::GameObject* go = tw.world().FindGameObject(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }

    TestWorld& tw;
};

TEST_F(GameSound, SettingsAndSoundStartWithTheGameAndReachLevelOne) {
    ASSERT_EQ(tw.scenes().GetActiveScene()->name(), "S_Level_1");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(_log.errors().empty()) << _log.errors().front();
    for (const char* key : {"sound", "music", "vibration", "shadows"}) EXPECT_EQ(SettingsDatabase::Get(key), "True");
    EXPECT_EQ(engine::RenderSettings::targetFrameRate(), 60);
    EXPECT_EQ(Find("Directional Light").GetComponent<engine::Light>()->shadows(), engine::LightShadows::Soft);

    auto* music = Find("Music").GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->outputAudioMixerGroup()->name(), "BGM");
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    for (const char* id : {"pickup", "pay", "unlock", "button_click"}) EXPECT_NE(audio->FindPlayer(id), nullptr) << id;

    // No step is run between these calls and the checks below, so a changed setting has to reach
    // its listeners at once.
    SettingsDatabase::Set("music", "False");
    SettingsDatabase::Set("shadows", "False");
    SettingsDatabase::Set("cameraZoom", "1.2");
    float db = 0;
    ASSERT_TRUE(audio->Mixer()->GetFloat("BGM", db));
    // Music that is off shows as -80 dB on its mixer group, so the check reads the group's level,
    // not the source's playing state.
    EXPECT_FLOAT_EQ(db, -80);
    EXPECT_EQ(Find("Directional Light").GetComponent<engine::Light>()->shadows(), engine::LightShadows::None);
    EXPECT_FLOAT_EQ(Find("CM Gameplay").GetComponent<engine::VirtualCamera>()->fieldOfView(), 60);

    // The store is read only after the pause, so this covers the whole way from a changed setting
    // to the saved JSON text.
    tw.engine().SetApplicationPaused(true);
    auto saved = engine::PreferenceStore::Shared().GetString("pr-zanth-game-name-save-data/global");
    ASSERT_TRUE(saved);
    EXPECT_EQ(engine::Json::parse(*saved)["settings"]["music"], "False");
}

TEST_F(GameSound, WalkingPlaysFootstepsThroughTheEffectGroup) {
    auto players = tw.world().FindGameObjectsWithTag("Player");
    ASSERT_EQ(players.size(), 1u);
    auto* steps = players.front()->GetComponent<engine::AudioSource>();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->outputAudioMixerGroup()->name(), "SFX");
    EXPECT_FALSE(steps->isPlaying());
    // No release is fed, so the key stays down for the whole loop.
    tw.engine().Module<engine::InputSystem>().FeedKey(engine::KeyCode::W, true);
    // A set drops order and repeats: both clips must be heard and no third one, but how they
    // alternate is left open.
    std::set<std::string> heard;
    for (int frame = 0; frame < 180; ++frame) {
        tw.Step();
        if (steps->isPlaying() && steps->clip()) heard.insert(steps->clip()->assetPath());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"sounds/footstep_1.wav", "sounds/footstep_2.wav"}));
}

}  // namespace
