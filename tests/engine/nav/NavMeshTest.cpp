/*
 * Checks what the navigation mesh answers to point and path queries, what goes into a bake, and
 * how the table of area names and costs is read. The mesh tests place ground and boxes through the
 * fixture, add a surface, step the world and then query through the static NavMesh calls. Areas
 * and layer masks are set before that step, since the mesh is expected right after it. The area
 * table tests need no mesh: one parses JSON directly, the other goes through a content folder.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::LogCapture;

namespace test_nav {
namespace {

using NavMeshTest = NavFixture;

// True when some segment of the path passes through the rectangle |x - cx| < hx, |z - cz| < hz.
bool Crosses(const NavMeshPath& path, float cx, float cz, float hx, float hz) {
    // Each segment is tested at 101 evenly spaced points, so a 10-unit segment is checked every
    // 0.1. Height is ignored, and the strict comparisons let a path run along the rectangle's edge
    // without counting as a crossing. Writing i + 1 < size keeps an empty path from wrapping the
    // unsigned count; paths of no or one corner cross nothing.
    for (size_t i = 0; i + 1 < path.corners.size(); ++i)
        for (int k = 0; k <= 100; ++k) {
            const glm::vec3 p = glm::mix(path.corners[i], path.corners[i + 1], k / 100.0f);
            if (std::abs(p.x - cx) < hx && std::abs(p.z - cz) < hz) return true;
        }
    return false;
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOfTheMaskedAreas) {
    Ground();
    Box("parking", {6, 0, 6}, {4, 2, 4}, "RV Spawnable", NavMeshSourceShape::Volume);  // x, z 4..8
    Surface();
    tw.Step();
    ASSERT_TRUE(nav.hasNavMesh());
    EXPECT_EQ(NavMesh::GetAreaFromName("RV Spawnable"), kRvArea);
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Nope"), -1);

    // Masks hold one bit per area number, so an area's index has to be shifted before it can be
    // used as a mask.
    const int rv = 1 << NavMesh::GetAreaFromName("RV Spawnable");
    // An area of -1 marks a case whose exact point isn't predicted: the hit need only be walkable
    // and outside the parking region.
    struct Case {
        glm::vec3 point;
        float maxDistance;
        int mask;
        bool found;
        glm::vec3 expected;
        int area;
    } cases[] = {
        {{1, 0.3f, 2}, 1.0f, NavMesh::AllAreas, true, {1, 0, 2}, 0},
        {{0, 0, 0}, 10.0f, rv, true, {4, 0, 4}, kRvArea},  // the region's nearest corner
        {{6, 0, 6}, 1.0f, rv, true, {6, 0, 6}, kRvArea},
        {{6, 0, 6}, 3.0f, 1, true, {}, -1},                 // walkable only: out of the region
        {{0, 0, 0}, 5.0f, rv, false, {}, 0},                // corner 5.66 away
        {{0, 3, 0}, 2.0f, NavMesh::AllAreas, false, {}, 0}, // too high above the ground
        {{0, 0, 0}, 10.0f, 0, false, {}, 0},
        {{30, 0, 0}, 5.0f, NavMesh::AllAreas, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ", " << c.point.z
                                        << ") mask " << c.mask);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.found);
        // The hit's own flag must agree with the return value on failures too, so a caller may
        // test either.
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_LE(hit.distance, c.maxDistance);
        // The distance is measured in 3D from the query point: (1, 0.3, 2) lands on (1, 0, 2), 0.3
        // away.
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
        if (c.area >= 0) {
            EXPECT_EQ(hit.mask, 1 << c.area);
            EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
            EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
            EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);
        } else {
            EXPECT_EQ(hit.mask, 1);
            // The region spans 4..8; taking 0.1 off each side lets a hit on its border count as
            // outside. From its centre the border is 2 away, within the search distance of 3.
            const bool inRegion = hit.position.x > 4.1f && hit.position.x < 7.9f && hit.position.z > 4.1f &&
                                  hit.position.z < 7.9f;
            EXPECT_FALSE(inRegion);
        }
    }
}

TEST_F(NavMeshTest, PathsAvoidCostlyAreasAndCarvedHoles) {
    // Works on a copy of the current table, so the other areas keep their settings. It is applied
    // before the boxes and the surface exist, so that the name "Mud" is known when the mesh is
    // baked.
    NavAreaTable areas = nav.areas();
    areas.names[4] = "Mud";
    areas.costs[4] = 20.0f;
    nav.ApplyAreas(areas);
    Ground();
    // A muddy strip across the straight line, with firm ground around its ends.
    Box("mud", {0, 0, 0}, {2, 1, 12}, "Mud", NavMeshSourceShape::Volume);
    // Leaves a gap one unit wide between the mud's end at z = 6 and the pond's start at z = 7.
    Box("pond", {0, 0, 8}, {2, 1, 2}, "Not Walkable", NavMeshSourceShape::Volume);
    Surface();
    tw.Step();

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 8}, hit, 0.5f, NavMesh::AllAreas));
    NavMeshPath path;
    // Straight across costs about 8 + 2 * 20 = 48, while going round the end of the strip is only
    // about 7.2 + 2 + 7.2 = 16.4 long, so the detour wins.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    // The tested rectangle is 0.1 smaller than the strip on each side, so a path hugging the mud's
    // edge passes.
    EXPECT_FALSE(Crosses(path, 0, 0, 0.9f, 5.9f)) << "walked through the mud";
    EXPECT_FALSE(Crosses(path, 0, 8, 1.0f, 1.0f)) << "walked through the pond";

    // The new cost applies to the mesh already baked. At cost 1 the mud is no dearer than firm
    // ground, and the straight line of just two corners wins.
    NavMesh::SetAreaCost(4, 1.0f);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    // Leaving the mud out of the mask cuts the level in two except around its ends.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1, path));
    // The mud costs only 1 by now, so it is the mask that keeps the path out of it.
    EXPECT_FALSE(Crosses(path, 0, 0, 0.9f, 5.9f));

    LogCapture log;
    NavMesh::SetAreaCost(4, 0.5f);
    EXPECT_TRUE(log.Contains("area 4 can't cost 0.5"));
    // A refused cost leaves the earlier value in force.
    EXPECT_EQ(NavMesh::GetAreaCost(4), 1.0f);
}

TEST_F(NavMeshTest, BakesStaticSolidCollidersOnTheSurfacesLayers) {
    // Returns the collider so that each call below can turn its box into a trigger, a moving body
    // or an object on another layer before the world steps.
    auto collider = [&](const char* name, glm::vec3 at, glm::vec3 size) -> BoxCollider& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    };
    collider("floor", {0, -0.5f, 0}, {20, 1, 20});
    collider("wall", {0, 1, -2}, {1, 2, 6});                                         // z -5..1
    collider("trigger", {0, 1, 3}, {1, 2, 2}).SetIsTrigger(true);                    // z 2..4
    collider("crate", {0, 1, 6}, {1, 2, 2}).gameObject().AddComponent<Rigidbody>();  // z 5..7
    collider("fence", {0, 1, -7}, {1, 2, 2}).gameObject().SetLayer(8);               // z -8..-6
    NavMeshSurface& surface = Surface();
    // Takes in every layer but 8, the fence's.
    surface.SetLayerMask(LayerMask(~(1u << 8)));
    tw.Step();
    ASSERT_TRUE(nav.hasNavMesh());

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.2f, NavMesh::AllAreas));
    // The wall is 1 wide, so its sides are 0.5 from this point, beyond the 0.4 search.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -2}, hit, 0.4f, NavMesh::AllAreas)) << "under the wall";
    NavMeshPath path;
    // These lines run through the middle of the trigger, the crate and the fence in turn.
    for (float z : {3.0f, 6.0f, -7.0f}) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, z}, {4, 0, z}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.corners.size(), 2u) << "trigger, moving body and excluded layer don't block";
    }
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -2}, {4, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners.size(), 2u);
    EXPECT_FALSE(Crosses(path, 0, -2, 0.5f, 3.0f));
}

TEST_F(NavMeshTest, ABakeWithNothingWalkableKeepsTheOldMeshAndSaysWhy) {
    Ground();
    NavMeshSurface& surface = Surface();
    tw.Step();
    ASSERT_TRUE(nav.hasNavMesh());

    LogCapture log;
    // Passing the surface's object is what lets the message name 'surface'. The failed bake
    // returns false, and the mesh from the step above stays in use.
    EXPECT_FALSE(nav.Bake(NavBuildSettings{}, NavBuildGeometry{}, {}, &surface.gameObject()));
    EXPECT_TRUE(log.Contains("The navigation mesh of 'surface' was not baked: there is no geometry to bake"));
    EXPECT_TRUE(nav.hasNavMesh());

    Box("mystery", {0, 1, 0}, {1, 1, 1}, "Lava");
    // An unknown area name is reported but doesn't fail the bake.
    EXPECT_TRUE(surface.BuildNavMesh());
    EXPECT_TRUE(log.Contains("NavMeshSource on 'mystery': no navigation area is named 'Lava'"));

    // A wall alone: no walkable top wide enough for an agent.
    NavBuildGeometry wall;
    // The box is marked walkable, so it is its top, only 0.5 wide, that leaves nothing to walk on.
    wall.AddBox(glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 3.0f, 10.0f)), NavAreaTable::kWalkable);
    EXPECT_FALSE(nav.Bake(NavBuildSettings{}, wall, {}));
    EXPECT_TRUE(log.Contains("no walkable ground was found"));
}

TEST(NavAreaTable, ReadsContentAreasAndNamesWhatIsWrong) {
    // Covers the three forms an entry may take: an object with name and cost, a plain name, and an
    // object with a cost alone, which leaves the built-in name "Walkable" in place.
    const NavAreaTable table = NavAreaTable::Read(
        Json::parse(R"({"areas": {"3": {"name": "RV Spawnable", "cost": 1.5}, "4": "Kitchen", "0": {"cost": 2}}})"),
        "navigation.json");
    EXPECT_EQ(table.NameToArea("RV Spawnable"), 3);
    EXPECT_EQ(table.costs[3], 1.5f);
    EXPECT_EQ(table.NameToArea("Kitchen"), 4);
    EXPECT_EQ(table.names[0], "Walkable");
    EXPECT_EQ(table.costs[0], 2.0f);

    // Names are checked against the built-in areas as well: "Jump" for area 3 clashes with area 2
    // although the JSON never mentions area 2.
    const struct {
        const char* json;
        const char* message;
    } bad[] = {
        {R"({"areas": {"16": "Far"}})", "/areas/16: expected an area number from 0 to 15"},
        {R"({"areas": {"x": "Far"}})", "/areas/x: expected an area number from 0 to 15"},
        {R"({"areas": {"1": "Lava"}})", "/areas/1: area 1 is \"Not Walkable\" and can't be changed"},
        {R"({"areas": {"3": {"name": "Mud", "cost": 0.5}}})", "/areas/3: an area's cost must be at least 1"},
        {R"({"areas": {"3": "Jump"}})", "/areas/3: area 2 is already named 'Jump'"},
        {R"({"areas": {"3": 7}})", "/areas/3: expected an area name"},
        {R"({"areas": {"3": {"label": "x"}}})", "/areas/3/label: unknown key"},
        {R"({"zones": {}})", "/zones: unknown key; expected areas"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            NavAreaTable::Read(Json::parse(c.json), "navigation.json");
            // Reached only when Read accepts the bad table, since a ContentError jumps straight to
            // the handler.
            ADD_FAILURE() << "expected a content error";
        } catch (const ContentError& e) {
            // The message has to name the file as well as the place inside it.
            EXPECT_THAT(e.what(), testing::HasSubstr("navigation.json"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
        }
    }
}

TEST(NavAreaTable, ComesFromTheContentFolder) {
    testing_support::TempContent root({}, "nav");
    // The file must exist before the world is created; the area is then known without loading a
    // scene or taking a step.
    root.Write("navigation.json", R"({"areas": {"5": "RV Spawnable"}})");
    testing_support::TestWorld tw(root);
    EXPECT_EQ(NavMesh::GetAreaFromName("RV Spawnable"), 5);
}

}  // namespace
}  // namespace test_nav
