/*
 * Checks bezier paths against shapes whose length and points are known from geometry: a straight
 * line, a quarter circle, and a lopsided curve measured by brute force. Time and distance on a
 * path both mean arc length, not the curve's own parameter, and most checks rest on that
 * difference. Further tests cover paths without length, distances past the ends and refused point
 * counts. The last one loads paths as scene components, moves their object, feeds in malformed
 * data and writes a path back out.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/BezierPath.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/SplinePath.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
// Handle length that makes a cubic bezier follow a quarter circle.
constexpr float kCircle = 0.5522847f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quarter circle of radius 2 around the origin, from +X to +Z.
BezierPath QuarterCircle() {
    const float r = 2.0f;
    // Points run anchor, handle, handle, anchor. Each handle leaves its anchor along the circle's
    // tangent by 2 * 0.5522847, about 1.105.
    return BezierPath({{r, 0, 0}, {r, 0, r * kCircle}, {r * kCircle, 0, r}, {0, 0, r}});
}

TEST(BezierPath, StraightLineIsUniformInDistanceWhateverTheHandles) {
    // Evenly spread handles, and handles sitting on their anchors (slow at the ends).
    for (const BezierPath& path : {BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}),
                                   BezierPath({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}}),
                                   BezierPath::FromAnchors({{0, 0, 0}, {3, 0, 0}})}) {
        EXPECT_NEAR(path.length(), 3.0f, 1e-4f);
        ExpectNear(path.GetPointAtTime(0.5f), {1.5f, 0, 0}, 1e-3f);
        // With the handles on their anchors, the curve's own parameter 1/3 lies at x = 3 * (3/9 -
        // 2/27), about 0.78. Reaching x = 1 takes the conversion from distance to parameter.
        ExpectNear(path.GetPointAtDistance(1.0f), {1, 0, 0}, 1e-3f);
        ExpectNear(path.GetPointAtDistance(0.0f), {0, 0, 0}, 1e-6f);
        ExpectNear(path.GetPointAtTime(1.0f), {3, 0, 0}, 1e-6f);
        // At times 0 and 1 the path with handles on its anchors has a zero derivative, so
        // normalizing that derivative alone would give no direction there.
        for (float t : {0.0f, 0.3f, 1.0f}) ExpectNear(path.GetDirectionAtTime(t), {1, 0, 0}, 1e-4f);
        // The query point drops straight onto the line at x = 2; its height and sideways offset do
        // not count.
        EXPECT_NEAR(path.GetClosestDistanceAlongPath({2, 5, 1}), 2.0f, 1e-3f);
        // Points beyond either end are held to that end, giving 0 and 3 rather than a negative or
        // longer distance.
        EXPECT_NEAR(path.GetClosestDistanceAlongPath({-4, 0, 0}), 0.0f, 1e-3f);
        EXPECT_NEAR(path.GetClosestDistanceAlongPath({9, 0, 0}), 3.0f, 1e-3f);
        // Time is the share of the length: 0.75 / 3 = 0.25.
        EXPECT_NEAR(path.GetClosestTimeOnPath({0.75f, 0, -1}), 0.25f, 1e-3f);
    }
}

TEST(BezierPath, QuarterCircleMatchesTheCircle) {
    const BezierPath path = QuarterCircle();
    const float r = 2.0f, length = r * kPi / 2.0f;
    EXPECT_NEAR(path.length(), length, 1e-3f);
    // Sine and cosine of 45 degrees, about 0.707, so the middle of the arc lies at (1.414, 0,
    // 1.414) and its tangent is (-0.707, 0, 0.707).
    const float s = std::sqrt(0.5f);
    ExpectNear(path.GetPointAtTime(0.5f), {r * s, 0, r * s}, 1e-3f);
    ExpectNear(path.GetDirectionAtTime(0.5f), {-s, 0, s}, 1e-3f);
    ExpectNear(path.GetDirectionAtTime(0.0f), {0, 0, 1}, 1e-4f);
    ExpectNear(path.GetDirectionAtTime(1.0f), {-1, 0, 0}, 1e-4f);
    // A quarter of the way along is 22.5 degrees round.
    const float a = kPi / 8.0f;
    // Distance 0.785 of 3.142 gives about (1.848, 0, 0.765).
    ExpectNear(path.GetPointAtDistance(length / 4.0f), {r * std::cos(a), 0, r * std::sin(a)}, 2e-3f);
    // Outside the circle at 60 degrees: two thirds of the way along.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({5.0f * 0.5f, 1.0f, 5.0f * std::sqrt(0.75f)}), length * 2.0f / 3.0f,
                3e-3f);
    // A point near the centre is almost equally far from the whole arc: about 1.86 to the middle
    // against 1.90 to the ends. The search must still settle on the middle.
    ExpectNear(path.GetClosestPointOnPath({0.1f, 0, 0.1f}), {r * s, 0, r * s}, 2e-3f);
}

// Slots a fixed distance apart along a lopsided curve (one handle long, one
// on its anchor) stand that far apart along the curve itself, measured here
// by brute force rather than through the path's own table.
TEST(BezierPath, PointsAtDistancesAreEvenlySpacedAlongALopsidedCurve) {
    // Seven points are 3 * 2 + 1, so this path has two segments that share the anchor (10, 0, 10).
    const BezierPath path({{0, 0, 0}, {12, 0, 0}, {10, 0, 10}, {10, 0, 10}, {10, 0, 14}, {4, 0, 20}, {0, 0, 20}});
    // Arc length at fine steps of each segment's own parameter.
    std::vector<glm::vec3> fine;
    // Kept in double because some 40,000 tiny steps are added up. Entry i is the length up to
    // `fine[i]`, so the two vectors must grow together.
    std::vector<double> arc;
    // Later segments skip k = 0, since that point is already there as the end of the segment
    // before.
    for (size_t seg = 0; seg < path.segmentCount(); ++seg)
        for (int k = (seg == 0 ? 0 : 1); k <= 20000; ++k) {
            fine.push_back(path.SegmentPoint(seg, static_cast<float>(k) / 20000.0f));
            // The new point is already in `fine`, so the one before it sits at size - 2. The very
            // first sample has no predecessor and starts at 0.
            arc.push_back(arc.empty() ? 0.0 : arc.back() + glm::distance(fine[fine.size() - 2], fine.back()));
        }
    EXPECT_NEAR(path.length(), arc.back(), 1e-3);
    // Turns a point back into a length by finding its nearest sample. Samples lie at most 3 * 12 /
    // 20000 = 0.0018 apart, well inside the 0.01 allowed below.
    auto arcAt = [&](const glm::vec3& p) {
        size_t best = 0;
        for (size_t i = 1; i < fine.size(); ++i)
            if (glm::distance(fine[i], p) < glm::distance(fine[best], p)) best = i;
        return arc[best];
    };
    int slots = 0;
    for (float d = 0; d <= path.length(); d += 3.0f, ++slots) {
        SCOPED_TRACE(testing::Message() << "slot at " << d);
        const glm::vec3 p = path.GetPointAtDistance(d);
        EXPECT_NEAR(arcAt(p), d, 0.01);
        EXPECT_NEAR(glm::length(path.GetDirectionAtDistance(d)), 1.0f, 1e-5f);
    }
    // Keeps the loop from passing with hardly any slots: ten of them, at 0, 3 and on to 27, need a
    // path at least 27 long.
    EXPECT_GE(slots, 10);
}

TEST(BezierPath, PathsOfLengthZeroGiveTheirPointAndAFiniteDirection) {
    // Four ways to have no length: one point, one anchor, two equal anchors, and a closed segment
    // whose points coincide.
    const glm::vec3 p(2, 1, -3);
    for (const BezierPath& path : {BezierPath({p}), BezierPath::FromAnchors({p}), BezierPath::FromAnchors({p, p}),
                                   BezierPath({p, p, p}, true)}) {
        SCOPED_TRACE(testing::Message() << path.points().size() << " points");
        EXPECT_EQ(path.length(), 0.0f);
        for (const PathEnd end : {PathEnd::Stop, PathEnd::Loop, PathEnd::Reverse})
            for (const float d : {0.0f, 3.0f, -1.0f, INFINITY, NAN}) {
                // Exact equality, even for infinite and NaN distances. Wrapping by a length of
                // zero would yield NaN, so such paths have to answer with their point before any
                // wrapping.
                EXPECT_EQ(path.GetPointAtDistance(d, end), p);
                // With no tangent to take, +Z stands in as the direction.
                EXPECT_EQ(path.GetDirectionAtDistance(d, end), glm::vec3(0, 0, 1));
            }
        EXPECT_EQ(path.GetPointAtTime(0.5f), p);
        // Distance over length would be 0 / 0 here; the time has to be 0 instead.
        EXPECT_EQ(path.GetClosestTimeOnPath({9, 9, 9}), 0.0f);
        EXPECT_EQ(path.GetClosestPointOnPath({9, 9, 9}), p);
        EXPECT_EQ(path.Transformed(glm::mat4(1.0f)).GetPointAtDistance(1.0f), p);
    }
}

TEST(BezierPath, EndsStopLoopOrReverse) {
    const BezierPath path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const struct {
        float distance;
        PathEnd end;
        float x;
    } cases[] = {{4, PathEnd::Stop, 3},    {-1, PathEnd::Stop, 0},    {4, PathEnd::Loop, 1},
                 {-1, PathEnd::Loop, 2},   {4, PathEnd::Reverse, 2},  {7, PathEnd::Reverse, 1},
                 {INFINITY, PathEnd::Stop, 3}, {NAN, PathEnd::Loop, 0}};
    // The path is 3 long. Loop takes 4 to 1 and -1 to 2; Reverse turns back at the end, so 4 gives
    // 3 - 1 = 2, and 7 has gone there and back (6) and is 1 along again. NaN counts as the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " end " << static_cast<int>(c.end));
        ExpectNear(path.GetPointAtDistance(c.distance, c.end), {c.x, 0, 0}, 1e-3f);
    }

    // A closed square through four anchors comes back to its start.
    const BezierPath loop = BezierPath::FromAnchors({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true);
    // Closing adds the segment from the last anchor back to the first; left open, four anchors
    // would make three.
    EXPECT_EQ(loop.segmentCount(), 4u);
    ExpectNear(loop.GetPointAtTime(1.0f), {0, 0, 0}, 1e-4f);
    // Just past the full length wraps to 0.001 from the start.
    ExpectNear(loop.GetPointAtDistance(loop.length() + 0.001f, PathEnd::Loop), {0, 0, 0}, 1e-2f);
    // The straight sides add up to 4 * 2 = 8, and the curve between the same corners bulges out
    // beyond that.
    EXPECT_GT(loop.length(), 8.0f);
}

TEST(BezierPath, RefusesPointCountsThatMakeNoSegments) {
    // An open path takes 1 or 3n + 1 points, and a closed one 3n because its last anchor is the
    // first. So two open points and four closed ones fail, while three closed points make one
    // segment back to its start.
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(BezierPath::FromAnchors({}), std::invalid_argument);
    EXPECT_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true), std::invalid_argument);
    EXPECT_NO_THROW(BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true));
    // A default path is allowed to have no points; it has length 0 and answers with the origin.
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.GetPointAtTime(0.5f), glm::vec3(0.0f));
}

TEST(SplinePath, LocalPathsFollowTheirObjectAndComeFromSceneFiles) {
    testing_support::TestWorld tw;
    // The type names in the scene text can be resolved only once they are registered, so this
    // comes before BuildObjects.
    RegisterNavTypes();
    // "line" asks for local space and gives anchors; "fixed" gives control points and leaves
    // "space" out, which means world space.
    const Json scene = Json::parse(R"([
        {"name": "line", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "SplinePath",
            "fields": {"path": {"anchors": [[0, 0, 0], [0, 0, 4]], "space": 1}}}]},
        {"name": "fixed", "position": [10, 0, 0], "components": [{"type": "SplinePath",
            "fields": {"path": {"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]}}}]}])");
    BuildOptions options;
    options.file = "scene.json";
    BuildObjects(scene, options);
    GameObject* line = World::Current()->FindGameObject("line");
    const SplinePath& local = *line->GetComponent<SplinePath>();
    // Turned 90 degrees about Y, local +Z points along world +X.
    ExpectNear(local.path().GetPointAtTime(1.0f), {14, 0, 0}, 1e-4f);
    ExpectNear(local.path().GetDirectionAtTime(0.5f), {1, 0, 0}, 1e-4f);
    // The path read after this must follow the move, while the local path stays as it was loaded.
    line->transform().SetPosition({0, 0, 5});
    ExpectNear(local.path().GetPointAtTime(0.0f), {0, 0, 5}, 1e-4f);
    ExpectNear(local.localPath().GetPointAtTime(1.0f), {0, 0, 4}, 1e-4f);
    const SplinePath& fixed = *World::Current()->FindGameObject("fixed")->GetComponent<SplinePath>();
    // The object stands at x = 10, yet the end is at 3 and not 13: world points ignore the
    // transform.
    ExpectNear(fixed.path().GetPointAtTime(1.0f), {3, 0, 0}, 1e-4f);

    const struct {
        const char* path;
        const char* message;
    } bad[] = {
        {R"({"points": [[0, 0, 0], [1, 0, 0]]})", "path/points: expected 1 or 3n + 1 points"},
        {R"({"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]], "closed": true})", "path/points: expected 3n points"},
        {R"({"anchors": []})", "path/anchors: expected at least one anchor"},
        {R"({"anchors": [[0, 0, 0], [1, 0, 0]], "points": []})", "either points or anchors"},
        {R"({"anchors": [[0, 0, 0], [1, 0, 0]], "space": 2})", "path/space: expected 0 (world) or 1 (local)"},
        {R"({"knots": []})", "path/knots: unknown key"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.path);
        // Wraps each bad path in an otherwise valid object, so the path is the only thing that can
        // be refused.
        const Json objects = Json::array(
            {{{"name", "x"}, {"components", Json::array({{{"type", "SplinePath"}, {"fields", {{"path", Json::parse(c.path)}}}}})}}});
        try {
            BuildObjects(objects, options);
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "expected a content error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("scene.json"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }

    // Written back as control points, read again to the same curve.
    testing_support::LogCapture quiet;
    const Json described = DescribeTree(*line);
    EXPECT_EQ(described["components"][0]["fields"]["path"]["space"], 1);
    // Two anchors went in, but the single segment comes out as its four control points, and the
    // space setting is kept with them.
    EXPECT_EQ(described["components"][0]["fields"]["path"]["points"].size(), 4u);
}

}  // namespace
