/*
 * Pins down the edge cases of the stateless helpers for numbers, text, collections, vectors and
 * colours. Tables pair an input with its exact result, chosen where a plain cast, remainder or
 * parse would round differently, overflow or accept too much. Failures come back as ordinary
 * values, such as -1 for unreadable numbers, a default-constructed element or null, so callers
 * must tell these apart from real results.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/extensions/CollectionExtensions.h"
#include "core/extensions/ColorExtensions.h"
#include "core/extensions/NumberExtensions.h"
#include "core/extensions/StringExtensions.h"
#include "core/extensions/VectorExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "tests/support/TestWorld.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

TEST(FloatExtensions, RoundToIntSendsHalvesToTheEvenNeighbour) {
    // A half goes to the even side: 2.5 gives 2 but 3.5 gives 4, and near misses such as 2.5001
    // round normally. 8388607.5 is the largest float that still has a fraction, so it tests the
    // rule at the edge of float precision.
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                 {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {8388607.5f, 8388608}, {0.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(FloatExtensions::RoundToInt(c.value), c.rounded) << c.value;
}

TEST(FloatExtensions, ConversionsSaturateInsteadOfOverflowing) {
    // Converting a float outside the int range, or NaN, is undefined in C++, so the helpers have
    // to catch these before the cast. 3e9 exceeds INT_MAX, about 2.147e9, and is held there; NaN
    // becomes 0.
    EXPECT_EQ(FloatExtensions::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(FloatExtensions::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(FloatExtensions::CeilToInt(std::nanf("")), 0);
    EXPECT_EQ(FloatExtensions::FloorToInt(-0.5f), -1);
    EXPECT_EQ(FloatExtensions::CeilToInt(0.1f), 1);
}

TEST(IntExtensions, IsDivisibleBy) {
    // Two inputs cannot go through the % operator: a divisor of 0, and INT_MIN by -1, whose
    // quotient overflows. Zero counts as divisible by zero, while 5 does not.
    const struct {
        int value, other;
        bool divisible;
    } cases[] = {{6, 3, true}, {7, 3, false}, {0, 0, true}, {5, 0, false}, {-6, 3, true},
                 {INT_MIN, -1, true}, {7, -1, true}, {INT_MIN, 2, true}, {INT_MAX, INT_MIN, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IntExtensions::IsDivisibleBy(c.value, c.other), c.divisible) << c.value << " by " << c.other;
    // Integer division would give 0 here.
    EXPECT_FLOAT_EQ(IntExtensions::PortionOf(1, 4), 0.25f);
}

TEST(StringExtensions, NumbersAreReadAsEnUs) {
    // -1 marks failure in both conversions, so it cannot be told apart from a text that really
    // says -1. For floats, commas after the first digit are dropped without checking group sizes,
    // hence "1,5" reads as 15. The int reader takes neither commas, decimal points nor exponents,
    // but both accept spaces around the number and a sign.
    const struct {
        const char* text;
        float asFloat;
        int asInt;
    } cases[] = {
        {"42", 42, 42},
        {" -7 ", -7, -7},
        {"+3", 3, 3},
        {"1.5", 1.5f, -1},
        {".5", 0.5f, -1},
        {"5.", 5, -1},
        {"1,234.5", 1234.5f, -1},  // thousands separator for floats only
        {",5", -1, -1},
        {"1,5", 15, -1},
        {"1.5E3", 1500, -1},
        {"2e-1", 0.2f, -1},
        {"1e", -1, -1},
        {"ten", -1, -1},
        {"", -1, -1},
        {"1 000", -1, -1},
        {"0x10", -1, -1},
        {"inf", -1, -1},
        {"nan", -1, -1},
        {"99999999999", 99999999999.0f, -1},  // beyond int
        {"1e40", -1, -1},                     // beyond float
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(StringExtensions::ToFloat(c.text), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(StringExtensions::ToInt(c.text), c.asInt) << '"' << c.text << '"';
    }
}

TEST(StringExtensions, ToBool) {
    for (const char* text : {"true", "TRUE", "True", "tRuE"}) EXPECT_TRUE(StringExtensions::ToBool(text)) << text;
    // The match covers the whole text, so a leading space or an extra letter makes it false, as do
    // other common words for yes.
    for (const char* text : {"", "false", "1", "yes", " true", "truee"}) EXPECT_FALSE(StringExtensions::ToBool(text)) << text;
}

TEST(StringExtensions, ToSnakeCase) {
    // An underscore goes before each capital except at the start or after an existing underscore,
    // so "Level_Two" gains none and "HTML" is split letter by letter. White space is removed, not
    // replaced: "Move Speed" gets its underscore from the S, while "a b\tc" closes up to "abc".
    // Letters outside ASCII are lowered too.
    const struct {
        const char* text;
        const char* snake;
    } cases[] = {
        {"", ""},
        {"PlayerName", "player_name"},
        {"playerName", "player_name"},
        {"HTML", "h_t_m_l"},
        {"Level_Two", "level_two"},
        {"level__X", "level__x"},
        {"Move Speed", "move_speed"},
        {"a b\tc", "abc"},
        {"Öl Äpfel", "öl_äpfel"},
        {"ΣigmaΩ", "σigma_ω"},
        {"x1Y2", "x1_y2"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToSnakeCase(c.text), c.snake) << c.text;
}

TEST(StringExtensions, WhiteSpaceIsUnicode) {
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(""));
    // U+00A0 is the no-break space and U+3000 the ideographic space, neither of which an ASCII
    // check would recognise.
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(" \t\u00A0\u3000"));
    EXPECT_FALSE(StringExtensions::IsNullOrWhiteSpace(" x "));
    EXPECT_EQ(StringExtensions::WithoutSpaces(" a b "), "ab");
    EXPECT_EQ(StringExtensions::SpacesToUnderlines("a b c"), "a_b_c");
}

struct Candidate {
    // Null in a default Candidate, which is how the test recognises that nothing was chosen.
    const char* name = nullptr;
    bool eligible = false;
    int score = 0;
};

TEST(CollectionExtensions, ChooseBestTakesTheFirstEligibleUnlessALaterOneIsPreferred) {
    const auto eligible = [](const Candidate& c) { return c.eligible; };
    // Strictly greater, so an equal score does not displace the earlier choice. With >= the last
    // of the ties would win.
    const auto higher = [](const Candidate& a, const Candidate& b) { return a.score > b.score; };
    const struct {
        std::vector<Candidate> list;
        const char* best;
    } cases[] = {
        {{{"a", false, 9}, {"b", false, 9}, {"c", true, 1}}, "c"},
        {{{"a", false, 9}, {"b", false, 9}}, nullptr},
        {{{"a", true, 1}, {"b", true, 1}, {"c", true, 1}}, "a"},  // ties keep the earlier
        {{{"a", true, 1}, {"b", false, 9}, {"c", true, 5}}, "c"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        const Candidate best = CollectionExtensions::ChooseBest(c.list, eligible, higher);
        // Turned into strings so that the text is compared and not the pointers, and so that null
        // has a printable form.
        EXPECT_EQ(best.name ? std::string(best.name) : "none", c.best ? std::string(c.best) : "none");
    }
}

TEST(CollectionExtensions, NearestToPrefersTheEarlierOfEqualDistances) {
    testing_support::TestWorld tw;
    auto& a = engine::GameObject::Create("a").transform();
    auto& b = engine::GameObject::Create("b").transform();
    auto& c = engine::GameObject::Create("c").transform();
    a.SetPosition({2, 0, 0});
    b.SetPosition({-2, 0, 0});
    c.SetPosition({0, 0, 3});
    EXPECT_EQ(CollectionExtensions::NearestTo<engine::Transform>({&a, &b, &c}, glm::vec3(0)), &a);
    // a and b are both 2 away and c is 3, so swapping a and b in the list swaps the winner.
    EXPECT_EQ(CollectionExtensions::NearestTo<engine::Transform>({&c, &b, &a}, glm::vec3(0)), &b);
    EXPECT_EQ(CollectionExtensions::NearestToTransform({&a, &b, &c}, {0, 0, 2}), &c);
    EXPECT_EQ(CollectionExtensions::NearestToTransform({}, {0, 0, 0}), nullptr);
}

TEST(CollectionExtensions, RandomChoicesStayInsideTheList) {
    // A fixed seed makes the draws repeatable. With 200 draws over three even numbers, missing one
    // of them is practically impossible.
    engine::Random::InitState(7);
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int even = CollectionExtensions::RandomWhere(list, [](int v) { return v % 2 == 0; });
        EXPECT_EQ(even % 2, 0);
        seen.insert(even);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 4, 6}));
    // With nothing to choose from, the result is a default int; 0 is not in the list, so it cannot
    // be mistaken for a pick.
    EXPECT_EQ(CollectionExtensions::RandomWhere(list, [](int v) { return v > 6; }), 0);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{}), 0);

    std::vector<int> shuffled = CollectionExtensions::Shuffle(list);
    // Sorting removes the order, so this checks that no element was lost or doubled, not that the
    // order changed.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST(CollectionExtensions, ToSumDictionaryKeepsFirstAppearanceOrder) {
    const std::vector<std::pair<std::string, int>> items{{"wood", 2}, {"gold", 5}, {"wood", 3}};
    const auto sums = CollectionExtensions::ToSumDictionary(
        items, [](const auto& i) { return i.first; }, [](const auto& i) { return i.second; },
        [](int a, int b) { return a + b; });
    // 2 and 3 add up to 5 in the place where wood first appeared, ahead of gold, although its
    // second entry comes after.
    EXPECT_THAT(sums, ElementsAre(Pair("wood", 5), Pair("gold", 5)));
}

TEST(VectorAndColorExtensions, MagnifyIgnoreAxisAndContrast) {
    EXPECT_EQ(VectorExtensions::Magnify(glm::vec2(3, 4), 2), glm::vec2(6, 8));
    EXPECT_EQ(VectorExtensions::Magnify(glm::vec2(0, 0), 2), glm::vec2(0, 0));
    // Plain multiplication would give 1. A vector this short is treated as having no direction and
    // becomes zero.
    EXPECT_EQ(VectorExtensions::Magnify(glm::vec3(1e-6f, 0, 0), 1e6f), glm::vec3(0));
    EXPECT_EQ(VectorExtensions::IgnoreAxis({1, 2, 3}, engine::Axis::X | engine::Axis::Z), glm::vec3(0, 2, 0));
    // With a third argument, the ignored axis takes its value from there, here 8, instead of
    // becoming 0.
    EXPECT_EQ(VectorExtensions::IgnoreAxis({1, 2, 3}, engine::Axis::Y, {7, 8, 9}), glm::vec3(1, 8, 3));
    // The second component moves to z, and the extra argument fills y.
    EXPECT_EQ(VectorExtensions::XyToXz({1, 2}, 5), glm::vec3(1, 5, 2));
    // Brightness is a weighted sum in which green counts most and blue least. Light colours are
    // paired with black and dark ones with white.
    EXPECT_EQ(ColorExtensions::Contrast({1, 1, 0}), engine::Color::Black());  // yellow, 0.886
    EXPECT_EQ(ColorExtensions::Contrast({0, 0, 1}), engine::Color::White());  // blue, 0.114
}

}  // namespace
