#pragma once
// The engine's random source behind a static facade (engine::Random), so that
// tests can reseed it or stand their own source in. A seed always gives the
// same sequence, on every machine.
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual void InitState(std::int32_t seed) = 0;
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A uniform float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A uniform float in [0, 1].
    virtual float Value() = 0;
};

// xoshiro128** seeded through splitmix64.
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(std::int32_t seed) { InitState(seed); }
    void InitState(std::int32_t seed) override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;
    std::uint32_t NextUInt();

private:
    std::uint32_t _state[4] = {};
};

class Random {
public:
    static void InitState(std::int32_t seed) { Source().InitState(seed); }
    static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }
    static float Value() { return Source().Value(); }
    // Uniform points in the unit disc and the unit ball.
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();

    // Fisher-Yates over a random-access range, drawing from the engine source.
    template <class It> static void Shuffle(It first, It last) {
        auto count = static_cast<int>(std::distance(first, last));
        for (int i = count - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            if (j != i) std::iter_swap(first + i, first + j);
        }
    }
    template <class Container> static void Shuffle(Container& items) { Shuffle(std::begin(items), std::end(items)); }

    // The shared source; the first use seeds a SeededRandom from the machine's
    // entropy. nullptr brings that default back, freshly seeded.
    static IRandomSource& Source();
    static void SetSource(std::shared_ptr<IRandomSource> source);
};

}  // namespace engine
