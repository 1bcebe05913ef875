/*
 * Checks the seeded generator and the static Random calls that forward to a replaceable source.
 * Seeds are fixed, so the statistical checks give the same result on each run. The source is
 * shared by the process, and the fixture resets it after each test. A scripted source at the end
 * shows which values the static calls pass through and how Shuffle uses them.
 */
#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

using engine::Random;
using engine::SeededRandom;

namespace {

// Puts the engine source back after each test.
struct RandomTest : testing::Test {
    ~RandomTest() override { Random::SetSource(nullptr); }
};

// Takes the generator by reference, so each call continues the sequence where the last one
// stopped.
std::vector<std::uint32_t> Draw(SeededRandom& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextUInt());
    return out;
}

TEST_F(RandomTest, SeedFixesTheSequence) {
    SeededRandom a(42), b(42), c(43);
    auto first = Draw(a, 16);
    EXPECT_EQ(first, Draw(b, 16));
    EXPECT_NE(first, Draw(c, 16));
    // Seeding again must rewind fully, even after 16 draws.
    a.InitState(42);
    EXPECT_EQ(Draw(a, 16), first);
    // Sixteen different values rule out a generator that is stuck or runs in a very short cycle.
    EXPECT_EQ(std::set<std::uint32_t>(first.begin(), first.end()).size(), first.size());

    Random::SetSource(std::make_shared<SeededRandom>(1));
    Random::InitState(7);
    std::vector<int> once, again;
    for (int i = 0; i < 20; ++i) once.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0, 1000));
    EXPECT_EQ(once, again);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    SeededRandom random(3);
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{0, 1}, Case{0, 3}, Case{-5, 5}, Case{10, 17}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The widest case has ten values, so 2,000 draws reach each of them unless the range is
        // cut short.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The width of this range is 2^32 - 1, which overflows a signed int if computed as hi - lo.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(lo, hi), hi);
}

TEST_F(RandomTest, IntRangeIsUniform) {
    SeededRandom random(11);
    std::vector<int> counts(6);
    const int draws = 60'000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
    // Each value is expected 10,000 times, give or take 1,000. The usual spread is about 90, so a
    // failure points to real bias.
    for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 60);
}

TEST_F(RandomTest, FloatsStayInsideTheClosedRange) {
    SeededRandom random(5);
    // The extremes start at the opposite ends, so the first draws replace them.
    float lowest = 1, highest = 0, sum = 0;
    for (int i = 0; i < 20'000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
        float r = random.Range(-2.5f, 0.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.5f);
        // Reversed float bounds still give values between them, unlike the integer overload.
        float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // About 20 of the 20,000 draws should fall in the lowest thousandth, and as many in the
    // highest.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(sum / 20'000, 0.5f, 0.01f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    Random::SetSource(std::make_shared<SeededRandom>(99));
    auto first = items;
    Random::Shuffle(first);
    EXPECT_NE(first, items);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), items.begin()));
    // Going back to the same seed lets the iterator overload be compared with the container one,
    // element by element.
    Random::InitState(99);
    auto second = items;
    Random::Shuffle(second.begin(), second.end());
    EXPECT_EQ(first, second);

    std::vector<int> none, one{1};
    Random::Shuffle(none);
    Random::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

TEST_F(RandomTest, PointsFillTheUnitDiscAndBall) {
    Random::SetSource(std::make_shared<SeededRandom>(21));
    const int draws = 20'000;
    int innerDisc = 0, innerBall = 0;
    for (int i = 0; i < draws; ++i) {
        glm::vec2 p = Random::InsideUnitCircle();
        glm::vec3 q = Random::InsideUnitSphere();
        // Compares squared lengths, with a little room for float rounding at the edge.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0001f);
        ASSERT_LE(q.x * q.x + q.y * q.y + q.z * q.z, 1.0001f);
        innerDisc += p.x * p.x + p.y * p.y <= 0.25f;
        innerBall += q.x * q.x + q.y * q.y + q.z * q.z <= 0.25f;
    }
    // Uniform by area and by volume: a quarter of the disc and an eighth of the ball lie within radius 0.5.
    EXPECT_NEAR(innerDisc, draws / 4, draws / 50);
    // That is 5,000 and 2,500 hits, each within 400. Picking the radius evenly would put about
    // half of the points inside and fail.
    EXPECT_NEAR(innerBall, draws / 8, draws / 50);
}

// A source that answers from a script, as a test of a caller would.
class ScriptedRandom final : public engine::IRandomSource {
public:
    void InitState(std::int32_t seed) override { lastSeed = seed; }
    int Range(int minInclusive, int) override { return minInclusive; }
    // Returns the upper bound, which a float range may do and an integer range may not.
    float Range(float, float maxInclusive) override { return maxInclusive; }
    float Value() override { return 0.25f; }
    std::int32_t lastSeed = 0;
};

TEST_F(RandomTest, FacadeUsesAReplacedSource) {
    auto scripted = std::make_shared<ScriptedRandom>();
    Random::SetSource(scripted);
    Random::InitState(1234);
    EXPECT_EQ(scripted->lastSeed, 1234);
    EXPECT_EQ(Random::Range(3, 10), 3);
    EXPECT_EQ(Random::Range(3.0f, 10.0f), 10.0f);
    EXPECT_EQ(Random::Value(), 0.25f);
    // Always drawing the lowest index moves every element one place on.
    std::vector<int> items{1, 2, 3, 4};
    // Swapping with index 0 from the last place down gives 4 2 3 1, then 3 2 4 1, then 2 3 4 1.
    // The expected order therefore depends on the direction of the walk and on one Range call per
    // step.
    Random::Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{2, 3, 4, 1}));

    Random::SetSource(nullptr);
    // A null source brings back a seeded generator, so Source has something to return after a
    // reset.
    EXPECT_NE(dynamic_cast<SeededRandom*>(&Random::Source()), nullptr);
}

}  // namespace
