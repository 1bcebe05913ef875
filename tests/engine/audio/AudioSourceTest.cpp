/*
 * Drives AudioSource through a TestWorld with fixed time steps and compares its clock, playing
 * state and one-shot count with worked values. Most cases run without a device, since a source
 * keeps its own time. The mixer cases write JSON assets and a scene first, then load them, so that
 * group lookup and error messages go through the real loading path. The last case installs a
 * recording device to see which voices the sources start, move and stop.
 */
#include <map>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audio_test::AudioFixture;
using testing_support::TestWorld;

namespace {

// Headless: no device, the sources keep their own state.
struct AudioSourceTest : AudioFixture {
    // 1000 mono frames at 1000 Hz last one second, and the 500 frames of the other clip half a
    // second, so clip times in the tests can be read off directly.
    std::unique_ptr<AudioClip> second = AudioClip::Create("second", std::vector<std::int16_t>(1000, 0), 1, 1000);
    std::unique_ptr<AudioClip> half = AudioClip::Create("half", std::vector<std::int16_t>(500, 0), 1, 1000);
    // Declared after the clips so that it is destroyed before them: sources hold raw clip
    // pointers, which must stay valid while the world is torn down.
    TestWorld tw;
    // Sets the source up on an inactive object and activates it last. On an active object the
    // component would wake inside AddComponent, before it had its clip and its play-on-awake
    // setting.
    AudioSource& Source(AudioClip* clip, bool playOnAwake = false) {
        GameObject& go = GameObject::Create("Speaker");
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(clip);
        s.SetPlayOnAwake(playOnAwake);
        go.SetActive(true);
        return s;
    }
};

TEST_F(AudioSourceTest, APlayedClipKeepsTimeAndEnds) {
    AudioSource& s = Source(second.get());
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    tw.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(s.time(), 0) << "the clock starts the frame after Play";
    // The first step after Play left the clock at 0, so these five steps of 0.1 bring it to 0.5.
    tw.StepSeconds(0.5, 0.1f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    s.SetPitch(2);
    // At pitch 2 each step of 0.1 moves the clock by 0.2: 0.5 becomes 0.9, and the next step
    // passes the one-second end, which stops the source and rewinds it.
    tw.Step(2, 0.1f);
    EXPECT_NEAR(s.time(), 0.9f, 1e-4f);
    tw.Step(1, 0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, LoopsWrapAndPausesHoldTheClock) {
    AudioSource& s = Source(second.get());
    s.SetLoop(true);
    s.Play();
    // Thirteen steps, of which the first does not count, give 1.2 seconds, and the loop wraps that
    // to 0.2.
    tw.StepSeconds(1.3, 0.1f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    tw.StepSeconds(0.5, 0.1f);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    s.UnPause();
    // Unlike Play, UnPause does not hold back the first frame: one step takes the clock from 0.2
    // to 0.3.
    tw.Step(1, 0.1f);
    EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
    // Time scale does not slow sound.
    tw.engine().time().timeScale = 0;
    tw.Step(1, 0.1f);
    EXPECT_NEAR(s.time(), 0.4f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource& s = Source(second.get());
    s.PlayOneShot(half.get());
    s.PlayOneShot(second.get(), 0.5f);
    // A null clip is ignored and adds nothing to the count.
    s.PlayOneShot(nullptr);
    EXPECT_EQ(s.oneShotCount(), 2);
    // Play was not called, so running one-shots alone make the source count as playing.
    EXPECT_TRUE(s.isPlaying());
    tw.Step(1, 0.1f);
    // 0.6 seconds outlast the half-second clip but not the one-second clip, which ends in the next
    // stretch.
    tw.StepSeconds(0.6, 0.1f);
    EXPECT_EQ(s.oneShotCount(), 1);
    tw.StepSeconds(0.5, 0.1f);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingStopsTheSource) {
    AudioSource& s = Source(second.get(), true);
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(half.get());
    // Disabling drops the one-shots as well as the main clip, and they do not come back on
    // reactivation.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "plays on awake again";
    // A source without a clip has nothing to play.
    AudioSource& empty = Source(nullptr, true);
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioSourceTest, MixerParametersSetGroupVolumesInDecibels) {
    // Loud names its parent before SFX appears in the list, so parents must be resolved
    // independently of file order.
    Write("audio/Mixer.json", R"({"type": "AudioMixer", "fields": {"_groups": [
        {"name": "Loud", "parent": "SFX", "volume": 6},
        {"name": "SFX", "exposedAs": "SFX"},
        {"name": "BGM", "volume": -6, "exposedAs": "BGM"}]}})");
    Write("scenes/Main.json", R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
        "fields": {"_output": {"asset": "audio/Mixer.json", "group": "Loud"}, "_volume": 0.5, "_playOnAwake": false}}]}]})");
    TestWorld world(root);
    world.scenes().LoadScene(0);
    auto* source = world.world().FindGameObject("Speaker")->GetComponent<AudioSource>();
    AudioMixerGroup* loud = source->outputAudioMixerGroup();
    ASSERT_NE(loud, nullptr);
    AudioMixer& mixer = loud->audioMixer();
    // Decibels add up along the parent chain and turn into gain as 10^(dB/20): 10^(6/20) is about
    // 1.9953.
    EXPECT_NEAR(loud->EffectiveGain(), 1.9953f, 1e-3f) << "+6 dB under a 0 dB parent";

    EXPECT_TRUE(mixer.SetFloat("SFX", -80));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("SFX", db));
    EXPECT_FLOAT_EQ(db, -80);
    // The plain formula would give 10^(-74/20), a small but audible gain, for the sum of -80 and
    // +6; a silenced parent must mute its children completely.
    EXPECT_FLOAT_EQ(loud->EffectiveGain(), 0) << "-80 dB is off";
    EXPECT_TRUE(mixer.SetFloat("SFX", 0));
    EXPECT_TRUE(mixer.SetFloat("BGM", 200));
    EXPECT_TRUE(mixer.GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, 20) << "clamped";
    // Clearing drops the value set at run time and brings back the -6 from the file.
    EXPECT_TRUE(mixer.ClearFloat("BGM"));
    EXPECT_TRUE(mixer.GetFloat("BGM", db));
    EXPECT_FLOAT_EQ(db, -6);
    EXPECT_FALSE(mixer.SetFloat("Voices", 0));
    EXPECT_FALSE(mixer.GetFloat("Voices", db));
}

TEST_F(AudioSourceTest, MixerFilesWithBadGroupsAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"name": "SFX", "parent": "Music"}])", "mixer group 'SFX' has no parent named 'Music'"},
        {R"([{"name": "A"}, {"name": "A"}])", "two mixer groups are named 'A'"},
    };
    int i = 0;
    for (const auto& [groups, expected] : cases) {
        const std::string path = "audio/Bad" + std::to_string(i++) + ".json";
        Write(path, std::string(R"({"type": "AudioMixer", "fields": {"_groups": )") + groups + "}}");
        AssetDatabase db(root);
        try {
            db.LoadAsset(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": " + expected), std::string::npos) << e.what();
        }
        // The second load must fail like the first; a cached asset from the failed attempt would
        // be returned here without an error.
        EXPECT_THROW(db.LoadAsset(path), ContentError) << "a failed asset is not kept half-built";
    }
    Write("audio/Mixer.json", R"({"type": "AudioMixer", "fields": {"_groups": []}})");
    Write("scenes/Main.json", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource",
        "fields": {"_output": {"asset": "audio/Mixer.json", "group": "Nope"}}}]}]})");
    TestWorld world(root);
    try {
        world.scenes().LoadScene(0);
        ADD_FAILURE() << "an unknown group loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/Main.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("has no group 'Nope'"), std::string::npos) << e.what();
    }
}

// A device that only remembers what it was told.
struct RecordingBackend final : AudioBackend {
    // Voices by id, with the parameters last sent. An entry stays until Stop, so a voice that
    // disappears was ended by the engine and not by this device.
    std::map<int, VoiceParams> voices;
    int started = 0;
    // Ids count up from 1 and are not reused, so a lower id means an older voice.
    int Start(const AudioClip&, float, const VoiceParams& p) override {
        voices[++started] = p;
        return started;
    }
    void Update(int voice, const VoiceParams& p) override { voices[voice] = p; }
    void Stop(int voice) override { voices.erase(voice); }
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&, float) override {}
    bool IsPlaying(int voice) const override { return voices.count(voice) != 0; }
};

TEST_F(AudioSourceTest, OneShotVoicesFollowTheirSourceAndTheOldestMakesRoom) {
    auto device = std::make_unique<RecordingBackend>();
    // Ownership moves to the audio system below; this reference stays usable while the system
    // keeps the device.
    RecordingBackend& rec = *device;
    tw.engine().Module<AudioSystem>().SetBackend(std::move(device));
    // Without a main clip, every voice the device sees from this source is a one-shot.
    AudioSource& s = Source(nullptr);
    s.SetSpatialBlend(1);
    s.transform().SetPosition({1, 0, 0});
    s.PlayOneShot(second.get());
    tw.Step(1, 0.01f);
    s.transform().SetPosition({5, 0, 2});
    s.PlayOneShot(half.get());
    tw.Step(1, 0.01f);
    ASSERT_EQ(rec.voices.size(), 2u);
    for (const auto& [id, p] : rec.voices) {
        EXPECT_EQ(p.position, glm::vec3(5, 0, 2)) << "voice " << id << " moves with the source";
        EXPECT_TRUE(p.spatial);
    }

    // Two one-shots are already running, so a full set on top exceeds the limit by two and pushes
    // out voices 1 and 2. The steps are 0.01 seconds long, so neither clip could have ended by
    // itself.
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) s.PlayOneShot(second.get());
    tw.Step(1, 0.01f);
    EXPECT_EQ(s.oneShotCount(), AudioSource::kMaxOneShots);
    EXPECT_EQ(rec.voices.size(), static_cast<size_t>(AudioSource::kMaxOneShots));
    EXPECT_EQ(rec.voices.count(1), 0u) << "the oldest voice gave way";
    EXPECT_EQ(rec.voices.count(2), 0u);
}

}  // namespace
