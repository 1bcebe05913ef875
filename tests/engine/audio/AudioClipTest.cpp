/*
 * Writes sound files into a temporary content folder and loads them through an AssetDatabase,
 * checking the decoded clip or the error text. WAV input is built in memory by Wav, so each case
 * controls the header and the sample bytes separately; the Ogg case copies a real file instead. A
 * file has to be in place before it is loaded.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audio_test::AudioFixture;
using audio_test::Wav;

namespace {

TEST_F(AudioFixture, WavFilesOfEveryCommonSampleFormatDecodeTo16Bits) {
    float half = 0.5f;
    std::vector<std::uint8_t> f32(8);
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &half, 4);
    struct Case {
        const char* name;
        std::string bytes;
        int channels, frames;
        std::int16_t first;
    };
    // Expected first samples: bytes 00 40 are little-endian 0x4000; unsigned 8-bit centres on 128,
    // so 255 becomes 127 << 8; 24-bit keeps its top 16 bits, so 0x800000 becomes -32768; float 0.5
    // is half of full scale, 16384.
    const Case cases[] = {
        {"s16", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), 1, 2, 0x4000},
        {"u8 stereo", Wav(1, 2, 8000, 8, {255, 0, 128, 128}), 2, 2, 127 << 8},
        {"s24", Wav(1, 1, 8000, 24, {0x00, 0x00, 0x80}), 1, 1, -32768},
        {"f32", Wav(3, 1, 8000, 32, f32), 1, 2, 16384},
    };
    AssetDatabase db(root);
    for (const Case& c : cases) {
        Write(std::string("sounds/") + c.name + ".wav", c.bytes);
        auto& clip = db.Load<AudioClip>(std::string("sounds/") + c.name + ".wav");
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clip.channels(), c.channels);
        EXPECT_EQ(clip.samples(), c.frames);
        EXPECT_EQ(clip.frequency(), 8000);
        ASSERT_FALSE(clip.data().empty());
        // The tolerance of 1 leaves room for rounding, such as scaling the float by 32767 instead
        // of 32768.
        EXPECT_NEAR(clip.data()[0], c.first, 1);
    }
    EXPECT_FLOAT_EQ(db.Load<AudioClip>("sounds/s16.wav").length(), 2.0f / 8000);
}

TEST_F(AudioFixture, BrokenSoundFilesAreNamed) {
    // The last case keeps 36 bytes: 12 of RIFF header and 24 of fmt chunk, so the file ends just
    // before its data chunk.
    const std::pair<std::string, const char*> cases[] = {
        {"not audio at all", "not a WAV file"},
        {Wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format 2"},
        {Wav(1, 6, 8000, 16, {0, 0}), "6 channels"},
        {std::string(Wav(1, 1, 8000, 16, {}).substr(0, 36)), "no data chunk"},
    };
    int i = 0;
    for (const auto& [bytes, expected] : cases) {
        const std::string path = "sounds/bad" + std::to_string(i++) + ".wav";
        Write(path, bytes);
        AssetDatabase db(root);
        try {
            db.LoadAsset(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    Write("sounds/bad.ogg", "OggS but not really");
    AssetDatabase db(root);
    EXPECT_THROW(db.LoadAsset("sounds/bad.ogg"), ContentError);
}

TEST_F(AudioFixture, TruncatedWavKeepsTheSamplesItHas) {
    // The header claims 100 bytes of samples; 6 made it to disk.
    Write("sounds/cut.wav", Wav(1, 1, 8000, 16, {1, 0, 2, 0, 3, 0}, 100));
    AssetDatabase db(root);
    // 6 bytes of 16-bit mono are 3 samples; the declared 100 bytes would have been 50.
    EXPECT_EQ(db.Load<AudioClip>("sounds/cut.wav").samples(), 3);
}

TEST_F(AudioFixture, OggVorbisDecodes) {
    std::filesystem::create_directories(root / "music");
    // copy_file does not create missing folders, so the music folder has to be made first.
    std::filesystem::copy_file(std::filesystem::path(TYCOON_AUDIO_DATA) / "tone.ogg", root / "music/tone.ogg");
    AssetDatabase db(root);
    auto& clip = db.Load<AudioClip>("music/tone.ogg");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_NEAR(clip.length(), 0.25f, 0.01f);
}

}  // namespace
