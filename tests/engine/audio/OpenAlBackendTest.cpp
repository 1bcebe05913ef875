// The OpenAL device (its silent null driver) follows the sources.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Connects a real OpenAlBackend to the test world's audio system. The clip lasts two seconds and
// is declared before the world, so it outlives the sources that point to it.
struct OpenAlTest : testing::Test {
    std::unique_ptr<AudioClip> clip = AudioClip::Create("beep", std::vector<std::int16_t>(2000, 100), 1, 1000);
    TestWorld tw;
    OpenAlBackend* device = nullptr;
    void SetUp() override {
        // Has to be set before Open, because OpenAL Soft chooses its driver from the environment
        // when it starts up.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        auto backend = OpenAlBackend::Open(error);
        // Skipping in SetUp also keeps the test body from running, so the tests can use the device
        // pointer without checking it.
        if (!backend) GTEST_SKIP() << "no OpenAL device: " << error;
        // Taken before the move below hands ownership to the audio system; afterwards this is a
        // borrowed pointer.
        device = backend.get();
        tw.engine().Module<AudioSystem>().SetBackend(std::move(backend));
    }
    AudioSource& Source() {
        GameObject& go = GameObject::Create("Speaker");
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(clip.get());
        go.SetActive(true);
        return s;
    }
};

TEST_F(OpenAlTest, VoicesFollowPlayStopAndOneShots) {
    AudioSource& s = Source();
    s.Play();
    s.PlayOneShot(clip.get());
    tw.Step();
    EXPECT_EQ(device->voiceCount(), 2);
    // Voice numbers start at 1, which the tests rely on to reach the first voice.
    EXPECT_TRUE(device->IsPlaying(1));
    // Stop ends the one-shot along with the main clip, so the device drops from two voices to
    // none.
    s.Stop();
    tw.Step();
    EXPECT_EQ(device->voiceCount(), 0);
    s.Play();
    tw.Step();
    EXPECT_EQ(device->voiceCount(), 1);
    // Destroy takes effect at the end of a frame, so the voice count is checked after a step.
    Destroy(s.gameObject());
    tw.Step();
    EXPECT_EQ(device->voiceCount(), 0) << "a destroyed source takes its voices along";
}

TEST_F(OpenAlTest, GainsPitchAndPositionsReachTheDevice) {
    AudioSource& s = Source();
    s.SetVolume(0.5f);
    s.SetPitch(1.5f);
    s.SetSpatialBlend(1);
    s.transform().SetPosition({1, 2, 3});
    s.Play();
    // The settings are read back from the device after a step, which is when the audio system
    // passes them on.
    tw.Step();
    const int voice = 1;
    EXPECT_FLOAT_EQ(device->VoiceGain(voice), 0.5f);
    EXPECT_FLOAT_EQ(device->VoicePitch(voice), 1.5f);
    EXPECT_EQ(device->VoicePosition(voice), glm::vec3(1, 2, 3)) << "Z flips there and back";
    s.SetMute(true);
    tw.Step();
    EXPECT_FLOAT_EQ(device->VoiceGain(voice), 0);
}

}  // namespace

namespace {

// stderr of a fresh process opening the device through ALSA on a card that
// no machine has, so every probe fails the way it does without a sound card.
std::string OpenFailingDevice(const char* logLevel) {
    // env -u removes an inherited log level, so the null case really runs without one.
    // ALSOFT_DRIVERS is given again because the fixture may have set it to null in this process,
    // and the child would inherit that.
    std::string command = "env -u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa ALSA_CARD=no_such_card_here ";
    if (logLevel) command.append("ALSOFT_LOGLEVEL=").append(logLevel).append(" ");
    // The order of the redirections matters: stderr goes to the pipe first, then stdout is
    // discarded. The other way round, both would be discarded.
    command.append("'").append(OPENAL_OPEN_PROBE).append("' 2>&1 >/dev/null");
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

TEST(OpenAlLogTest, FailedProbesStayOffTheConsoleUnlessTheUserAskedForTheLog) {
    EXPECT_EQ(OpenFailingDevice(nullptr), "");
    EXPECT_NE(OpenFailingDevice("3").find("AL lib"), std::string::npos) << "the user's own log level is kept";
}

}  // namespace
