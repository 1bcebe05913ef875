/*
 * Exercises sound playback from id to audible result: a database entry chooses the source, volume,
 * pitch and haptic, while settings mute the mixer groups or the vibration. The scene, mixer and
 * clip list are written as JSON and loaded, so the wiring by asset and reference is tested too.
 * Effects are read from the two sources, the mixer's decibel values and a counter on the gamepad's
 * rumble. Haptic support is remembered outside the fixture, so it is cleared around each test.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputSystem.h"
#include "shell/audio/AudioManager.h"
#include "tests/shell/settings/SettingsFixture.h"

using settings_testing::SettingsFixture;
using testing::ElementsAreArray;
using testing_support::LogCapture;

namespace {

// The start scene's sound objects on their own: settings, two sources into
// the mixer's effect group, a gamepad that can rumble.
class AudioManagerTest : public SettingsFixture {
protected:
    AudioManagerTest() {
        HapticsManager::ForgetSupport();
        // The defaults have to be in place before CreateSettings, and the manager that uses these
        // keys is built later still.
        SetDefaults({{{"sound", "True"}, {"music", "True"}, {"vibration", "True"}}});
        CreateSettings();
        Write("audio/Mixer.json", R"({"type": "AudioMixer", "fields": {"_groups": [
            {"name": "SFX", "exposedAs": "SFX"}, {"name": "BGM", "exposedAs": "BGM"}]}})");
        // A tenth of a second of silence: 4410 samples at 44100 per second.
        _assets->Add("sounds/pop.wav", engine::AudioClip::Create("pop", std::vector<std::int16_t>(4410, 0), 1, 44100));
        // The two entries differ on purpose. "click" is flat, keeps its pitch and has a haptic;
        // "pickup" is spatial, climbs in pitch by 0.25 and has none.
        Write("audio/Clips.json", R"({"type": "AudioClipDatabase", "fields": {"_entries": [
            {"Key": "click", "Clip": {"asset": "sounds/pop.wav"}, "DefaultVolume": 0.8, "DefaultPitch": 1,
             "HapticType": 4},
            {"Key": "pickup", "Clip": {"asset": "sounds/pop.wav"}, "DefaultVolume": 1, "DefaultPitch": 1,
             "IsSpatial": true, "HapticType": 9, "ModifyPitchOnPlay": true, "PitchStep": 0.25, "MaxPitchValue": 2}]}})");
        // Counts what reaches the gamepad. HapticRequests counts what was asked for, and the two
        // part ways when vibration is off.
        input.SetRumbleSink([this](int, float, float, float) { ++rumbles; });
        input.FeedGamepadConnected(0, "Pad", true);

        engine::BuildOptions options;
        options.file = "test";
        engine::BuildObjects(engine::Json::parse(R"([{"id": "audio", "name": "Audio", "components": [
            {"type": "AudioManager", "fields": {"_database": {"asset": "audio/Clips.json"},
              "_audioSource2D": {"ref": "flat"}, "_audioSource3D": {"ref": "spatial"},
              "_audioMixer": {"asset": "audio/Mixer.json"},
              "_sfxDatabaseKey": "sound", "_musicDatabaseKey": "music", "_vibrationDatabaseKey": "vibration"}}],
            "children": [
              {"id": "flat", "name": "Flat", "components": [{"type": "AudioSource", "fields": {
                "_playOnAwake": false, "_output": {"asset": "audio/Mixer.json", "group": "SFX"}}}]},
              {"id": "spatial", "name": "Spatial", "components": [{"type": "AudioSource", "fields": {
                "_playOnAwake": false, "_spatialBlend": 1, "_output": {"asset": "audio/Mixer.json", "group": "SFX"}}}]}
            ]}])"),
                             options);
        // The objects get one step before the instance and its sources are looked up.
        tw.Step();
        manager = AudioManager::Instance();
        flat = tw.world().FindGameObject("Flat")->GetComponent<engine::AudioSource>();
        spatial = tw.world().FindGameObject("Spatial")->GetComponent<engine::AudioSource>();
    }
    ~AudioManagerTest() override { HapticsManager::ForgetSupport(); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    float MixerDb(const char* parameter) {
        // Starts at a value no test expects, so a failed read cannot pass for 0 or -80.
        float db = 1;
        EXPECT_TRUE(manager->Mixer()->GetFloat(parameter, db));
        return db;
    }
    // Only for ids in the database: the player found is used without a null check.
    float Pitch(const char* id) { return manager->FindPlayer(id)->CurrentPitch(); }
    int HapticRequests() { return engine::Haptics::Current()->requestCount(); }

    engine::InputSystem& input = tw.engine().Module<engine::InputSystem>();
    int rumbles = 0;
    AudioManager* manager = nullptr;
    engine::AudioSource* flat = nullptr;
    engine::AudioSource* spatial = nullptr;
};

TEST_F(AudioManagerTest, QuickRepeatsClimbInStepsAndStartOverAtTheCapOrAfterAPause) {
    std::vector<float> climb, played;
    for (int i = 0; i < 6; ++i) {
        AudioManager::Play("pickup");
        climb.push_back(Pitch("pickup"));
        played.push_back(spatial->pitch());
        // 0.2 s between plays counts as a quick repeat, while the 2 s waits further down count as
        // a pause.
        tw.Step(1, 0.2f);
    }
    // One step up, another, then the step that would reach the cap starts over.
    const std::vector<float> expected{1.25f, 1.5f, 1.0f, 1.25f, 1.5f, 1.0f};
    EXPECT_THAT(climb, ElementsAreArray(expected));
    EXPECT_THAT(played, ElementsAreArray(expected));

    // Done twice to show that the pause clears the climb each time: both plays give 1.25, where a
    // continued climb would reach 1.5.
    for (int i = 0; i < 2; ++i) {
        tw.StepSeconds(2, 0.1f);
        AudioManager::Play("pickup");
        EXPECT_FLOAT_EQ(spatial->pitch(), 1.25f) << "after a pause the first play is already one step up";
    }
}

TEST_F(AudioManagerTest, AGivenPitchIsPlayedAsGivenAndThePauseResetOnlyClearsTheClimb) {
    AudioManager::Play("pickup");
    tw.Step(1, 0.2f);
    AudioManager::Play("pickup");
    ASSERT_FLOAT_EQ(Pitch("pickup"), 1.5f);
    tw.StepSeconds(2, 0.1f);
    // 2.5 lies above the entry's cap of 2 and is still played unchanged. Behind it the climb is
    // reset by the pause and moves up one step to 1.25, so the next play without a pitch is heard
    // at 1.5.
    AudioManager::Play("pickup", std::nullopt, 2.5f);
    EXPECT_FLOAT_EQ(spatial->pitch(), 2.5f) << "neither the reset nor the step overwrites it";
    EXPECT_FLOAT_EQ(spatial->volume(), 1.0f) << "no volume given: the entry's";
    EXPECT_FLOAT_EQ(Pitch("pickup"), 1.25f) << "the climb started over";
    AudioManager::Play("pickup");
    EXPECT_FLOAT_EQ(spatial->pitch(), 1.5f);

    // "click" is not spatial, so it uses the flat source, and the omitted pitch falls back to the
    // entry's 1.
    AudioManager::Play("click", 0.3f, std::nullopt);
    EXPECT_FLOAT_EQ(flat->volume(), 0.3f);
    EXPECT_FLOAT_EQ(flat->pitch(), 1.0f);
}

TEST_F(AudioManagerTest, SoundOffSilencesTheEffectGroupWhileClipsAndHapticsStillRun) {
    EXPECT_FLOAT_EQ(MixerDb("SFX"), 0);
    // One value is capitalised and the other is not; both must read as off.
    SettingsDatabase::Set("sound", "False");
    SettingsDatabase::Set("music", "false");
    EXPECT_FALSE(manager->SFXEnabled);
    EXPECT_FLOAT_EQ(MixerDb("SFX"), -80);
    EXPECT_FLOAT_EQ(MixerDb("BGM"), -80);
    // The group's gain must be exactly 0 at -80 dB, so nothing is left to hear.
    EXPECT_FLOAT_EQ(flat->outputAudioMixerGroup()->EffectiveGain(), 0);

    AudioManager::Play("click");
    EXPECT_EQ(flat->oneShotCount(), 1) << "the clip still plays, unheard";
    EXPECT_EQ(rumbles, 1) << "and its haptic is still felt";

    SettingsDatabase::Set("vibration", "False");
    // The second click raises the request count to 2 while the rumble count stays at 1: the
    // setting stops the output, not the request.
    AudioManager::Play("click");
    EXPECT_EQ(rumbles, 1) << "vibration off: not felt";
    EXPECT_EQ(HapticRequests(), 2) << "though the preset is still asked for";

    SettingsDatabase::Set("sound", "True");
    EXPECT_FLOAT_EQ(MixerDb("SFX"), 0);
}

TEST_F(AudioManagerTest, PlayingAtAPositionMovesTheSharedSource) {
    // There is one spatial source for all positions, so a later call at another place moves it
    // again.
    AudioManager::PlayAtPosition("pickup", {3, 0, 4});
    EXPECT_EQ(spatial->transform().position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(spatial->oneShotCount(), 1);
    EXPECT_EQ(rumbles, 0) << "its haptic is None";
}

TEST_F(AudioManagerTest, AnUnknownIdIsReportedAndPlaysNothing) {
    LogCapture log;
    AudioManager::Play("nope");
    AudioManager::PlayAtPosition("nope", {1, 2, 3});
    EXPECT_EQ(flat->oneShotCount() + spatial->oneShotCount(), 0);
    // Still at the origin: the id is looked up before the source is moved.
    EXPECT_EQ(spatial->transform().position(), glm::vec3(0));
    EXPECT_EQ(HapticRequests(), 0);
    EXPECT_THAT(log.warnings(), testing::Contains("Audio clip with id: nope was not found!"));

    engine::Destroy(manager->gameObject());
    // Lets the destruction take effect. The log is cleared afterwards, so the list compared below
    // holds only the warning of the last call.
    tw.Step();
    log.Clear();
    AudioManager::Play("click");
    EXPECT_THAT(log.warnings(), testing::ElementsAre("AudioManager has not yet been initialized"));
}

TEST_F(AudioManagerTest, WithoutARumblingGamepadHapticsAreUnsupported) {
    input.FeedGamepadDisconnected(0);
    // The fixture's gamepad may already have been noted as supported, so the answer is dropped
    // after the disconnect and has to be worked out anew.
    HapticsManager::ForgetSupport();
    HapticsManager::HeavyImpactHaptic();
    EXPECT_FALSE(HapticsManager::HapticsSupported());
    EXPECT_EQ(HapticRequests(), 0) << "an unsupported device is not asked";
}

TEST(AudioClipDatabase, TwoEntriesUnderOneIdAreNamed) {
    AudioClipDatabase db;
    db.SetAssetPath("assets/audio/Clips.json");
    db.SetEntries({AudioClipData{.Key = "pay"}, AudioClipData{.Key = "pay"}});
    // Caught by hand because the message matters: it must name the file, the second entry (index
    // 1) and the repeated id. Reaching the line after OnEnable means the duplicate was accepted.
    try {
        db.OnEnable();
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("assets/audio/Clips.json: /_entries/1/Key: the clip id 'pay'"));
    }
}

}  // namespace
