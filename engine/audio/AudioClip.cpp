/*
 * Decodes WAV and Ogg Vorbis files into interleaved 16-bit samples. LoadWav walks the file's
 * chunks and converts the sample formats itself, while LoadOgg leaves the decoding to stb_vorbis;
 * both end in Create, which checks the layout and builds the clip. The clip is named after the
 * file's stem, and the `name` passed to a loader serves only its error messages.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Serde.h"

namespace engine {

namespace {

// Puts little-endian bytes together one by one, so neither the host's byte order nor alignment
// matters. The cast keeps the top byte from being shifted into an int's sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                             int frequency) {
    // Whole frames means one sample for each channel: 5 samples in stereo are refused.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("a clip has 1 or 2 channels, a positive frequency and whole sample frames");
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->_data = std::move(samples);
    clip->_channels = channels;
    clip->_frequency = frequency;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, const std::string& name) {
    // Always throws; the return type only lets callers write `return fail(...)`.
    auto fail = [&](const std::string& what) -> std::unique_ptr<AudioClip> { throw ContentError(name + ": " + what); };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("can't open the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");

    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. Tags other than the two handled here
    // are passed over.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = U32(&bytes[at + 4]);
        const std::uint8_t* body = &bytes[at + 8];
        const size_t available = bytes.size() - (at + 8);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return fail("a short fmt chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format.
            if (format == 0xFFFE && size >= 40 && available >= 40) format = U16(body + 24);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            pcm = body;
            pcmBytes = std::min<size_t>(size, available);  // a truncated file keeps what it has
        }
        // Chunk bodies are padded to an even length: a 5-byte body advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Checked after the walk, so the two chunks may come in either order.
    if (!format) return fail("no fmt chunk");
    if (!pcm) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels (1 or 2 are supported)");
    if (rate <= 0) return fail("a sample rate of " + std::to_string(rate));
    // Format 3 is floating point and format 1 is integer PCM.
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return fail("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");

    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Rounds down to whole frames, which Create insists on: 11 bytes of 16-bit stereo hold 5
    // samples, of which 4 are kept.
    const size_t count = pcmBytes / bytesPer / channels * channels;
    std::vector<std::int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = pcm + i * bytesPer;
        int v = 0;
        if (isFloat) {
            float f;
            // Copied rather than cast, since the sample may not be aligned for a float.
            std::memcpy(&f, p, 4);
            // Clamped before scaling, so that a sample of 1.5 becomes 32767 instead of overflowing
            // 16 bits.
            v = static_cast<int>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            v = (p[0] - 128) << 8;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(U16(p));
        } else if (bits == 24) {
            // Keeps the upper two of the three bytes and drops the lowest; the 32-bit case below
            // likewise keeps its upper two.
            v = static_cast<std::int16_t>((p[1]) | (p[2] << 8));
        } else {
            v = static_cast<std::int16_t>(U16(p + 2));
        }
        out[i] = static_cast<std::int16_t>(v);
    }
    return Create(file.stem().string(), std::move(out), channels, rate);
}

std::unique_ptr<AudioClip> AudioClip::LoadOgg(const std::filesystem::path& file, const std::string& name) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) throw ContentError(name + ": can't read the Ogg Vorbis file");
    // The decoder counts frames, so the number of samples is frames times channels.
    std::vector<std::int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * channels);
    // The decoder allocated this buffer and leaves it to the caller. It is freed before the
    // channel check, which may throw.
    std::free(decoded);
    if (channels < 1 || channels > 2) throw ContentError(name + ": " + std::to_string(channels) + " channels (1 or 2 are supported)");
    return Create(file.stem().string(), std::move(samples), channels, rate);
}

}  // namespace engine
