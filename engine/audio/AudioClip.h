#pragma once
// A sound, decoded whole into 16-bit samples when loaded: WAV files (8, 16,
// 24 or 32-bit integer and 32-bit float PCM) and Ogg Vorbis files. Clips are
// data assets, referred to from files as {"asset": "sounds/pop.wav"}.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioClip final : public DataAsset {
public:
    AudioClip() = default;
    // A clip from samples made in code (interleaved by channel).
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    // Both throw ContentError naming `displayName` when the file is missing,
    // malformed or of an unsupported kind.
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, const std::string& displayName);
    static std::unique_ptr<AudioClip> LoadOgg(const std::filesystem::path& file, const std::string& displayName);

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames (one sample per channel each).
    int samples() const { return _channels > 0 ? static_cast<int>(_data.size() / _channels) : 0; }
    // Seconds.
    float length() const { return _frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(_frequency) : 0; }
    const std::vector<std::int16_t>& data() const { return _data; }

    static void Reflect(TypeBuilder<AudioClip>&) {}

private:
    std::vector<std::int16_t> _data;
    int _channels = 1;
    int _frequency = 44100;
};

}  // namespace engine
