/*
 * Evaluates small gradients at chosen times and compares the results with colours worked out by
 * hand. Colour keys and alpha keys form separate tracks with their own times, so a result takes
 * its RGB from one and its alpha from the other. The JSON case reads a gradient, writes it and
 * reads it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Gradient.h"

using namespace engine;

namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, BlendMixesNeighbouringKeysAndHoldsTheEnds) {
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Time 0.25 is halfway between the colour keys at 0 and 0.5 but a quarter of the way along the
    // alpha keys, hence alpha 0.75.
    ExpectColor(g.Evaluate(0.25f), Color(0.5f, 0, 0.5f, 0.75f));
    ExpectColor(g.Evaluate(0.75f), Color(0, 0, 1, 0.25f));
    ExpectColor(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    ExpectColor(Gradient().Evaluate(0.3f), Color::White());
}

TEST(GradientTest, FixedModeTakesTheNextKey) {
    Gradient g({{Color(1, 0, 0), 0.2f}, {Color(0, 1, 0), 0.6f}}, {{1.0f, 0.0f}}, GradientMode::Fixed);
    // Fixed mode takes the first key at or after the time: 0.3 gives the key at 0.6, and so does
    // 0.6 itself.
    ExpectColor(g.Evaluate(0.1f), Color(1, 0, 0));
    ExpectColor(g.Evaluate(0.3f), Color(0, 1, 0));
    ExpectColor(g.Evaluate(0.6f), Color(0, 1, 0));
    ExpectColor(g.Evaluate(0.9f), Color(0, 1, 0));
}

TEST(GradientTest, ReadsItsJsonFormAndRejectsBadKeys) {
    Gradient g;
    ReadContext ctx("fx.json");
    // The colour keys are listed latest first, yet time 0.5 must still blend black at 0 with red
    // at 1.
    Serde<Gradient>::Read(Json::parse(R"({"colorKeys": [{"color": "#FF0000", "time": 1}, {"color": [0, 0, 0], "time": 0}],
                                         "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": 0})"),
                          g, ctx);
    ExpectColor(g.Evaluate(0.5f), Color(0.5f, 0, 0, 0.5f));
    WriteContext wctx;
    Gradient again;
    Serde<Gradient>::Read(Serde<Gradient>::Write(g, wctx), again, ctx);
    EXPECT_EQ(again, g);

    try {
        Serde<Gradient>::Read(Json::parse(R"({"alphaKeys": [{"time": 0}]})"), g, ctx);
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("fx.json: at /alphaKeys/0: key without \"alpha\""));
    }
}

}  // namespace
