/*
 * Checks curve evaluation against values worked out by hand, then the JSON form. Evaluation picks
 * the segment around the time, wrapping times outside the keys, and blends its two keys by their
 * tangents or weights; a curve with no keys or one key gives a fixed value. The JSON tests read a
 * curve, write it and read it back, and check that bad input is refused with the place of the
 * error.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

AnimationCurve ReadCurve(const char* text) {
    AnimationCurve curve;
    ReadContext ctx("content/assets/Curve.json");
    Serde<AnimationCurve>::Read(Json::parse(text), curve, ctx);
    return curve;
}

TEST(AnimationCurveTest, HermiteSegmentsScaleTangentsByTheKeyInterval) {
    // s = 0.5 over [0, 2]: h10 * (2 * 2) + h01 * 1 + h11 * (-1 * 2) = 0.125*4 + 0.5 - 0.125*-2 = 1.25.
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.25f, 1e-6f);
    // Flat tangents: 3s^2 - 2s^3 at s = 0.25.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
}

TEST(AnimationCurveTest, ThreeKeysPickTheirSegment) {
    // The take curve shape: 10 at 0, 200 at 5, flat after.
    AnimationCurve curve = AnimationCurve::Linear(0, 10, 5, 200);
    // The slope is (200 - 10) / 5 = 38, so 2.5 gives 10 + 95 = 105 and 0.1 gives 13.8.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 105);
    curve.AddKey(Keyframe(6, 200, 0, 0));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.1f), 13.8f);
    // The key at 5 has to leave flat: with the slope of 38 kept on its right side this would read
    // 200 + 0.125 * 38 = 204.75.
    EXPECT_NEAR(curve.Evaluate(5.5f), 200.0f, 1e-4f);
    EXPECT_EQ(curve.AddKey(Keyframe(5, 1)), -1) << "a second key at the same time is refused";
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    // An infinite tangent on either side of a segment turns it into a step, whatever its sign: the
    // first segment steps by its left key's out tangent, the second by its right key's in tangent.
    // At a key's own time that key's value applies.
    AnimationCurve curve({Keyframe(0, 1, 0, kInf), Keyframe(1, 3, 0, 0), Keyframe(2, 5, -kInf, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 5);
}

TEST(AnimationCurveTest, WeightedKeysFollowTheBezierOfTheirWeights) {
    // Only the outgoing side of this key is weighted, giving control x 0.5; the other key falls
    // back to a third, giving 1 - 1/3 = 2/3.
    Keyframe a(0, 0, 0, 0);
    a.weightedMode = KeyframeWeightedMode::Out;
    a.outWeight = 0.5f;
    AnimationCurve curve({a, Keyframe(1, 1, 0, 0)});
    // Bezier x (0, 0.5, 2/3, 1) and y (0, 0, 1, 1) at u = 0.5: x = 0.5625, y = 0.5.
    EXPECT_NEAR(curve.Evaluate(0.5625f), 0.5f, 1e-4f);
    // Weights of a third are the plain Hermite segment.
    a.outWeight = 1.0f / 3.0f;
    // With thirds, x runs evenly with the Bezier parameter, so the result is 3s^2 - 2s^3 again.
    EXPECT_NEAR(AnimationCurve({a, Keyframe(1, 1)}).Evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    struct Case {
        CurveWrapMode pre, post;
        float time, expected;
    };
    // Loop keeps the fraction, so 3.75 reads at 0.75 and -0.25 also at 0.75. PingPong repeats
    // every 2 and runs back in the second half, so 1.25 reads at 0.75 and 2.25 at 0.25.
    const Case cases[] = {
        {CurveWrapMode::Clamp, CurveWrapMode::Clamp, 3.0f, 1.0f},
        {CurveWrapMode::Clamp, CurveWrapMode::Clamp, -1.0f, 0.0f},
        {CurveWrapMode::Clamp, CurveWrapMode::Loop, 1.25f, 0.25f},
        {CurveWrapMode::Clamp, CurveWrapMode::Loop, 3.75f, 0.75f},
        {CurveWrapMode::Clamp, CurveWrapMode::PingPong, 1.25f, 0.75f},
        {CurveWrapMode::Clamp, CurveWrapMode::PingPong, 2.25f, 0.25f},
        {CurveWrapMode::Loop, CurveWrapMode::Clamp, -0.25f, 0.75f},
        {CurveWrapMode::PingPong, CurveWrapMode::Clamp, -0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
        curve.SetPreWrapMode(c.pre);
        curve.SetPostWrapMode(c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 1).Evaluate(7), 1);
    EXPECT_EQ(AnimationCurve({Keyframe(3, 4)}).Evaluate(-10), 4);
}

TEST(AnimationCurveTest, JsonRoundTripKeepsKeysModesAndInfiniteTangents) {
    // The keys are listed latest first, so the infinite tangent moves to index 1 after sorting.
    // JSON has no infinite number, hence the string.
    AnimationCurve curve = ReadCurve(R"({"keys": [
        {"time": 1, "value": 2, "inTangent": 0, "outTangent": "Infinity"},
        {"time": 0, "value": 0.5, "inTangent": 0, "outTangent": 1.5,
         "inWeight": 0.25, "outWeight": 0.75, "weightedMode": 3}],
        "preWrapMode": 1, "postWrapMode": 2})");
    ASSERT_EQ(curve.length(), 2u);
    EXPECT_EQ(curve[0].time, 0) << "keys are sorted by time";
    EXPECT_EQ(curve[0].weightedMode, KeyframeWeightedMode::Both);
    EXPECT_TRUE(std::isinf(curve[1].outTangent));
    EXPECT_EQ(curve.preWrapMode(), CurveWrapMode::Loop);
    EXPECT_EQ(curve.postWrapMode(), CurveWrapMode::PingPong);

    WriteContext wctx;
    const Json written = Serde<AnimationCurve>::Write(curve, wctx);
    EXPECT_EQ(written["keys"][1]["outTangent"], "Infinity");
    AnimationCurve again;
    ReadContext rctx("again.json");
    Serde<AnimationCurve>::Read(written, again, rctx);
    EXPECT_EQ(again, curve);
}

TEST(AnimationCurveTest, MalformedCurvesNameTheFileAndTheValue) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"keys": [{"value": 1}]})", "content/assets/Curve.json: at /keys/0: key without \"time\""},
        {R"({"keys": [{"time": 0, "value": "x"}]})", "at /keys/0/value: expected a number"},
        {R"({"keys": [], "postWrapMode": 7})", "at /postWrapMode: expected a wrap mode (0 to 2)"},
        {R"({"keys": [{"time": 0, "value": 0, "outTangent": "big"}]})", "at /keys/0/outTangent"},
        {R"({"keys": [], "speed": 1})", "unknown curve member 'speed'"},
        {R"({"preWrapMode": 0})", "curve without \"keys\""},
        {R"([0, 1])", "expected a curve"},
    };
    // Only a part of each message is compared, and a missing exception is a non-fatal failure, so
    // the remaining cases still run.
    for (const auto& c : cases) {
        try {
            ReadCurve(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.json;
        }
    }
}

}  // namespace
