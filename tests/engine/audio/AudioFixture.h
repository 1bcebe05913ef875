#pragma once
// Audio tests: the audio types registered, a content folder of their own,
// and WAV files written byte by byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace audio_test {

// A RIFF WAVE file with one fmt chunk and one data chunk.
inline std::string Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                       std::uint32_t declaredDataSize = 0xFFFFFFFF) {
    auto u32 = [](std::string& s, std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::string& s, std::uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    std::string out = "RIFF";
    u32(out, static_cast<std::uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, static_cast<std::uint16_t>(format));
    u16(out, static_cast<std::uint16_t>(channels));
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(out, static_cast<std::uint16_t>(channels * bits / 8));
    u16(out, static_cast<std::uint16_t>(bits));
    out += "data";
    u32(out, declaredDataSize == 0xFFFFFFFF ? static_cast<std::uint32_t>(data.size()) : declaredDataSize);
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    return out;
}

// 16-bit mono silence of `frames` sample frames.
inline std::string SilentWav(int frames, int rate = 1000) {
    return Wav(1, 1, rate, 16, std::vector<std::uint8_t>(static_cast<size_t>(frames) * 2, 0));
}

struct AudioFixture : testing::Test {
    testing_support::TempContent root{{"scenes/Main.json"}, "audio"};
    AudioFixture() { engine::RegisterAudioTypes(); }
    void Write(const std::string& path, const std::string& bytes) { root.Write(path, bytes); }
};

}  // namespace audio_test
