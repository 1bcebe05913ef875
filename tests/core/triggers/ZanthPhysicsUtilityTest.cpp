/*
 * Checks the sphere and cone queries that turn colliders into components, the choice of the
 * nearest target, and the rays drawn for a vision cone. The query tests place small Target
 * objects, run a query around the origin and compare the ids that come back. Where order matters,
 * it is first read from a query and then used as the expected order, so no test assumes how the
 * physics engine sorts its hits. Layer changes need a Step before a query sees them.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/editor/ZanthGizmoUtility.h"
#include "core/triggers/ZanthPhysicsUtility.h"
#include "engine/physics/Physics.h"
#include "tests/core/triggers/TriggerFixture.h"

using engine::GameObject;
using namespace triggers_test;
using Utility = ZanthPhysicsUtility;

namespace {

// What the queries look for.
class Target : public engine::Behaviour {
public:
    int id = 0;
};

struct SpatialQueries : TriggerWorld {
    // Collider and Target sit on the same object, which is how a query gets from a hit to its
    // component. The small radius of 0.1 keeps a target close to a point, so its position decides
    // whether it is in range.
    Target& Place(const glm::vec3& position, int id = 0) {
        GameObject& go = engine::GameObject::Create("target" + std::to_string(id));
        go.transform().SetPosition(position);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        auto& target = go.AddComponent<Target>();
        target.id = id;
        return target;
    }
    // Takes any range whose elements convert to Target* and copies the ids at once, so the lists
    // can be compared after the range has gone.
    template <class Range> static std::vector<int> Ids(const Range& values) {
        std::vector<int> ids;
        for (Target* t : values) ids.push_back(t->id);
        return ids;
    }
};

TEST_F(SpatialQueries, AtMost256CollidersAreExaminedPerQuery) {
    // The targets run from x = 0 to 2.99, all well inside the radius of 10, so a result of 256
    // comes from the cap and not from distance.
    for (int i = 0; i < 300; ++i) Place({0.01f * static_cast<float>(i), 0, 0}, i);
    EXPECT_EQ(Utility::OverlapSphereNonAlloc({0, 0, 0}, 10, engine::Physics::AllLayers).size(), 256u);
    EXPECT_EQ(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 10, engine::Physics::AllLayers)).size(),
              256u);
}

TEST_F(SpatialQueries, SphereWalkKeepsBufferOrderAndAppliesMaskAndSelector) {
    Place({1, 0, 0}, 1);
    Place({0, 1, 0}, 2).gameObject().SetLayer(9);
    Place({0, 0, 1}, 3);
    Place({9, 0, 0}, 4);                                                // out of range
    engine::GameObject::Create("bare").AddComponent<engine::SphereCollider>();  // no Target
    Step();  // queries see layers as the last fixed step left them
    // This walk over the raw colliders gives the reference order. The bare collider at the origin
    // is in range too and drops out here because it has no Target.
    std::vector<int> bufferOrder;
    for (engine::Collider* c : Utility::OverlapSphereNonAlloc({0, 0, 0}, 2, engine::Physics::AllLayers))
        if (auto* t = c->gameObject().GetComponent<Target>()) bufferOrder.push_back(t->id);
    EXPECT_THAT(bufferOrder, testing::UnorderedElementsAre(1, 2, 3));

    // Compared as exact lists: the typed query must keep the collider order, not merely find the
    // same three.
    EXPECT_EQ(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, engine::Physics::AllLayers)),
              bufferOrder);
    // The mask has every bit but 9 set, which leaves out target 2.
    EXPECT_THAT(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, ~(1u << 9))),
                testing::UnorderedElementsAre(1, 3));
    auto odd = [](const Target& t) { return t.id % 2 == 1; };
    EXPECT_THAT(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, engine::Physics::AllLayers, odd)),
                testing::UnorderedElementsAre(1, 3));
    // Null selectors accept everything; a selector rejecting all finds nothing.
    std::function<bool(Target&)> none;
    // Calling an empty std::function throws, so the query has to test for one before using it.
    EXPECT_EQ(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, engine::Physics::AllLayers, none)).size(),
              3u);
    auto nothing = [](const Target&) { return false; };
    EXPECT_TRUE(Ids(Utility::InsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, engine::Physics::AllLayers, nothing))
                    .empty());
    EXPECT_EQ(Utility::ClosestInOverlapSphereNonAlloc<Target>({0, 0, 0}, 2, engine::Physics::AllLayers, nothing),
              nullptr);
}

TEST_F(SpatialQueries, NearestKeepsTheEarlierOfTiedEntries) {
    // Bare components without an object will do, because the positions come from the entries and
    // the pointers are just handed back.
    Target a, b, c;
    std::vector<Utility::Positioned<Target>> entries = {{{2, 0, 0}, &a}, {{0, 1, 0}, &b}, {{0, 0, -1}, &c}};
    // The distances are 2, 1 and 1. Entries b and c tie, and b wins by standing earlier in the
    // list.
    EXPECT_EQ(Utility::Closest(entries, glm::vec3(0)), &b);
    EXPECT_EQ(Utility::Closest(std::vector<Utility::Positioned<Target>>{}, glm::vec3(0)), nullptr);

    // Through the physics engine: the first tied target in its buffer order wins.
    Place({2, 0, 0}, 1);
    Place({0, 0, 1}, 2);
    Place({-1, 0, 0}, 3);
    // Targets 2 and 3 both lie at distance 1. Which of them the engine lists first is not fixed,
    // so it is recorded here and target 1, farther away, is skipped.
    std::vector<int> tiedInBufferOrder;
    for (const auto& p : Utility::PositionedInsideOverlapSphereNonAlloc<Target>({0, 0, 0}, 3, engine::Physics::AllLayers))
        if (p.Value->id != 1) tiedInBufferOrder.push_back(p.Value->id);
    ASSERT_EQ(tiedInBufferOrder.size(), 2u);
    Target* nearest = Utility::ClosestInOverlapSphereNonAlloc<Target>({0, 0, 0}, 3, engine::Physics::AllLayers);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->id, tiedInBufferOrder[0]);
    // Called without a selector, this variant must agree with the plain one, down to the choice
    // between tied targets.
    Target* viaSelector =
        Utility::ClosestInOverlapSphereNonAllocWithSelector<Target>({0, 0, 0}, 3, engine::Physics::AllLayers);
    EXPECT_EQ(viaSelector, nearest);
}

TEST_F(SpatialQueries, ConeOf90DegreesTakesHalfAngle45InSpace) {
    // Yaw 0 points along +Z and positive angles turn towards +X, so at(30, 2) is about (1, 0,
    // 1.73).
    auto at = [](float yawDegrees, float distance) {
        const float r = glm::radians(yawDegrees);
        return glm::vec3(std::sin(r), 0, std::cos(r)) * distance;
    };
    Place(at(30, 2), 1);   // 30 degrees to the side: in
    Place(at(-60, 2), 2);  // 60: out
    Place({0, 2, 0}, 3);   // straight above the centre: 90 degrees up, out
    Place(at(0, 1.5f), 4); // straight ahead: in
    Place(at(180, 2), 5);  // behind: out
    const glm::vec3 forward{0, 0, 1};
    EXPECT_THAT(Ids(Utility::InsideOverlapConeNonAlloc<Target>({0, 0, 0}, forward, 3, 90, engine::Physics::AllLayers)),
                testing::UnorderedElementsAre(1, 4));
    // Targets 1 and 4 are inside, at distances 2 and 1.5, so 4 is the nearest.
    Target* nearest = Utility::ClosestInOverlapConeNonAlloc<Target>({0, 0, 0}, forward, 3, 90, engine::Physics::AllLayers);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->id, 4);

    EXPECT_TRUE(Utility::TestHalfAngle(forward, {0, 0, 0}, 0));  // a zero vector counts as angle 0
    // The direction (1, 0, 1) lies 45 degrees from forward, so the limit itself counts as inside,
    // while 44.9 shuts it out.
    EXPECT_TRUE(Utility::TestHalfAngle(forward, {1, 0, 1}, 45));
    EXPECT_FALSE(Utility::TestHalfAngle(forward, {1, 0, 1}, 44.9f));
}

TEST(ZanthGizmoUtility, VisionConeRaysAreGreenInsideTheAngle) {
    testing_support::TestWorld tw;
    GameObject& eye = GameObject::Create("eye");
    eye.transform().SetPosition({1, 0, 0});
    std::vector<std::pair<glm::vec3, bool>> rays;
    ZanthGizmoUtility::DrawVisionCone(eye.transform(), 2, 100, 45,
                                      [&](const glm::vec3& from, const glm::vec3& to, const engine::Color& color) {
                                          EXPECT_EQ(from, glm::vec3(1, 0, 0));
                                          // Stores the ray relative to the eye, so its length can
                                          // be checked although the eye is not at the origin.
                                          rays.push_back({to - from, color.g > 0.5f});
                                      });
    ASSERT_EQ(rays.size(), 9u);  // -180, -135, ..., 180
    std::vector<bool> green;
    for (const auto& [ray, isGreen] : rays) {
        EXPECT_NEAR(glm::length(ray), 2.0f, 1e-4f);
        green.push_back(isGreen);
    }
    // An angle of 100 allows 50 to either side. Of the rays 45 degrees apart, those at -45, 0 and
    // 45 fit, which are the fourth to sixth.
    EXPECT_THAT(green, testing::ElementsAre(false, false, false, true, true, true, false, false, false));
    rays.clear();
    // A step of 0 would never move the angle on, so no ray at all is expected.
    ZanthGizmoUtility::DrawVisionCone(eye.transform(), 2, 100, 0, [&](auto&&...) { rays.push_back({}); });
    EXPECT_TRUE(rays.empty());
}

}  // namespace
