/*
 * Serves the static Random calls from one process-wide source, kept in a function-local slot and
 * created on first use. The seeded generator turns the 32-bit outputs of NextUInt into bounded
 * integers and floats, and the disc and ball points are built from those floats. Draws advance
 * shared state, so results depend on how many came before and in what order.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

std::shared_ptr<IRandomSource>& SourceSlot() {
    static std::shared_ptr<IRandomSource> source;
    return source;
}

// k must stay within 1..31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void SeededRandom::InitState(std::int32_t seed) {
    // Going through uint32_t keeps a negative seed from sign-extending: -1 becomes 0xFFFFFFFF. The
    // two outputs below differ, because the mix is one-to-one over different counters, so the
    // state can't be all zero, which NextUInt would never leave.
    std::uint64_t mix = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(mix), b = SplitMix64(mix);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t SeededRandom::NextUInt() {
    const std::uint32_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence doesn't advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-and-reject: unbiased over any span up to 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    // The threshold is below span, so a low word of at least span is accepted without the
    // division. With span 6 the threshold is 4: a draw of 0x80000000 gives 3 * 2^32, whose low
    // word 0 is rejected and drawn again.
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = static_cast<std::uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float SeededRandom::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come up.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16'777'215.0f);
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can overshoot a bound. Ordering the two bounds first lets callers pass them
    // reversed, since std::clamp needs low <= high.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// Drawn by angle and radius rather than by rejection, so a fixed source can't loop forever.
glm::vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    // Area grows with the radius squared, so the root spreads points evenly: a draw of 0.25 gives
    // radius 0.5, which encloses a quarter of the disc.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::InsideUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    // Volume grows with the cube: a draw of 0.125 gives radius 0.5. A uniform z with a uniform
    // angle already gives even directions.
    const float radius = std::cbrt(Value());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return radius * glm::vec3(ring * std::cos(angle), ring * std::sin(angle), z);
}

IRandomSource& Random::Source() {
    auto& slot = SourceSlot();
    if (!slot) slot = std::make_shared<SeededRandom>(static_cast<std::int32_t>(std::random_device{}()));
    return *slot;
}

void Random::SetSource(std::shared_ptr<IRandomSource> source) { SourceSlot() = std::move(source); }

}  // namespace engine
