/*
 * Checks the physics queries (sphere overlaps, ray and sphere casts, closest points) and the layer
 * names and masks that filter them. Each test makes its own TestWorld, spawns a few colliders at
 * positions chosen so that the answer can be worked out by hand, and queries through Physics or
 * the collider itself. Many pairs of checks sit just either side of a surface, so a shape that is
 * slightly too large or too small fails one of them. Some tests query without stepping the world
 * on purpose, to pin down which changes show at once.
 */
#include <array>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace test_physics;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;
using testing_support::TestWorld;

namespace {

// Turns an overlap query into object names. The buffer holds 16, so it suits only scenes with
// fewer hits than that; the callers compare without regard to order.
std::vector<std::string> Overlapping(const glm::vec3& center, float radius, std::uint32_t mask = Physics::AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    std::array<Collider*, 16> buffer{};
    const int count = Physics::OverlapSphere(center, radius, buffer, mask, triggers);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(buffer[static_cast<size_t>(i)]->gameObject().name());
    return out;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 2e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A square at y = 0 centred on the object, as a static mesh.
MeshCollider& AddGroundQuad(GameObject& go, float half) {
    auto& mesh = go.AddComponent<MeshCollider>();
    // Two triangles share the diagonal from vertex 0 to vertex 2 and together fill the square.
    mesh.SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 1, 2, 0, 2, 3});
    return mesh;
}

// A 3 x 3 field over 4 x 4 units with a bump of height 2 in the middle.
HeightFieldCollider& AddBumpField(GameObject& go) {
    auto& field = go.AddComponent<HeightFieldCollider>();
    field.SetSize({4, 1, 4});
    // Heights run over a 3 x 3 grid, so the fifth value is the middle one. The field starts at its
    // object's position and is not centred on it, which puts the bump at (2, 2, 2) from the
    // object.
    field.SetHeights({3, 3}, {0, 0, 0, 0, 2, 0, 0, 0, 0});
    return field;
}

TEST(OverlapSphere, FillsAtMostTheCallersBufferAndNeverWritesPastIt) {
    TestWorld tw;
    // Lays out three layers of 10 x 10 spheres, 0.4 apart. The farthest centre, (1.8, 0.8, 1.8),
    // is about 2.67 from the origin, so all 300 lie within the query's radius of 3.
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 p(static_cast<float>(i % 10) * 0.4f - 1.8f, static_cast<float>(i / 100) * 0.4f,
                          static_cast<float>((i / 10) % 10) * 0.4f - 1.8f);
        AddSphere(Spawn("s" + std::to_string(i), p), 0.1f);
    }
    // A non-null marker that is only compared, never dereferenced. It shows which slots the query
    // wrote.
    Collider* const canary = reinterpret_cast<Collider*>(alignof(Collider));
    std::array<Collider*, 300> buffer;
    buffer.fill(canary);
    // Offers only the first 256 of 300 slots, leaving 44 marked ones behind them to reveal a write
    // past the end.
    const int count = Physics::OverlapSphere({0, 0, 0}, 3.0f, std::span(buffer).first(256));
    EXPECT_EQ(count, 256);
    // 256 distinct pointers without the marker mean that every offered slot was filled and no
    // collider was reported twice.
    std::set<Collider*> distinct(buffer.begin(), buffer.begin() + 256);
    EXPECT_EQ(distinct.size(), 256u);
    EXPECT_EQ(distinct.count(canary), 0u);
    for (size_t i = 256; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], canary);

    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f, buffer), 300);
}

TEST(OverlapSphere, TestsTheShapesNotTheirBounds) {
    TestWorld tw;
    // Rotated 45 degrees, this box's bounds reach (1.5, 0, 0) but its corner stops at 1.414.
    GameObject& box = Spawn("box", {0, 0, 0});
    box.transform().SetEulerAngles({0, 45, 0});
    AddBox(box, {2, 2, 2});
    GameObject& capsule = Spawn("capsule", {0, 0, 10});
    auto& c = capsule.AddComponent<CapsuleCollider>();
    c.SetDirection(0);  // along X: reaches x = +-1
    GameObject& ground = Spawn("ground", {0, 0, 20});
    AddGroundQuad(ground, 2);
    GameObject& field = Spawn("field", {-2, 0, 28});  // covers x -2..2, z 28..32; bump at (0, 2, 30)
    AddBumpField(field);
    tw.Step();

    // The sphere reaches in to x = 1.45, inside the box's bounds but short of its corner at 1.414.
    // The next one, centred at 1.45, reaches 1.40 and touches it.
    EXPECT_THAT(Overlapping({1.5f, 0, 0}, 0.05f), testing::IsEmpty());
    EXPECT_THAT(Overlapping({1.45f, 0, 0}, 0.05f), UnorderedElementsAre("box"));
    EXPECT_THAT(Overlapping({1.45f, 0, 10}, 0.5f), UnorderedElementsAre("capsule"));
    // Along X the capsule is only 0.5 high above its axis, and this sphere stops at y = 0.55. Were
    // the capsule still upright, it would reach y = 1 and be hit.
    EXPECT_THAT(Overlapping({0, 0.6f, 10}, 0.05f), testing::IsEmpty());
    // The quad is flat at y = 0, so a radius of 0.35 touches it from 0.3 above but not from 0.4.
    EXPECT_THAT(Overlapping({1, 0.3f, 21}, 0.35f), UnorderedElementsAre("ground"));
    EXPECT_THAT(Overlapping({1, 0.4f, 21}, 0.35f), testing::IsEmpty());
    // The bump's top is at y = 2: this sphere reaches down to 1.95, the next only to 2.05.
    EXPECT_THAT(Overlapping({0, 2.2f, 30}, 0.25f), UnorderedElementsAre("field"));
    EXPECT_THAT(Overlapping({0, 2.3f, 30}, 0.25f), testing::IsEmpty());
}

TEST(OverlapSphere, FiltersByLayerMaskAndTriggerInteraction) {
    TestWorld tw;
    GameObject& player = Spawn("player", {0, 0, 0});
    player.SetLayer(8);
    player.SetTag("Player");
    AddSphere(player, 0.5f);
    GameObject& pickup = Spawn("pickup", {1, 0, 0});
    pickup.SetLayer(9);
    AddSphere(pickup, 0.5f, true);
    GameObject& wall = Spawn("wall", {-1, 0, 0});
    AddBox(wall, {1, 1, 1});

    EXPECT_THAT(Overlapping({0, 0, 0}, 2), UnorderedElementsAre("player", "pickup", "wall"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 2, 1u << 8), UnorderedElementsAre("player"));
    // The wall was given no layer and sits on layer 0, which the 1u bit selects.
    EXPECT_THAT(Overlapping({0, 0, 0}, 2, (1u << 9) | 1u), UnorderedElementsAre("pickup", "wall"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore),
                UnorderedElementsAre("player", "wall"));
    // Changes the global setting that UseGlobal, the helper's default, follows. An explicit
    // Collide still finds the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Overlapping({0, 0, 0}, 2), UnorderedElementsAre("player", "wall"));
    EXPECT_THAT(Overlapping({0, 0, 0}, 2, Physics::AllLayers, QueryTriggerInteraction::Collide),
                UnorderedElementsAre("player", "pickup", "wall"));

    // The colliders found carry their object's tag and layer for callers to filter on.
    std::array<Collider*, 4> found{};
    // The pickup and the wall both begin 0.5 from the origin, so a radius of 0.1 meets the player
    // alone.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, found), 1);
    EXPECT_TRUE(found[0]->CompareTag("Player"));
    EXPECT_EQ(found[0]->gameObject().layer(), 8);
    // This point is inside the pickup and well clear of the player, so the answer depends on the
    // trigger setting alone.
    EXPECT_TRUE(Physics::CheckSphere({1.2f, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_FALSE(Physics::CheckSphere({1.2f, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST(OverlapSphere, SeesNewCollidersAtOnceAndMovedOnesAfterTheSync) {
    TestWorld tw;
    GameObject& crate = Spawn("crate", {0, 0, 0});
    AddBox(crate, {1, 1, 1});
    EXPECT_THAT(Overlapping({0, 0, 0}, 0.1f), UnorderedElementsAre("crate"));
    crate.transform().SetPosition({5, 0, 0});
    // Setting the position doesn't move the collider for queries until the transforms are synced.
    EXPECT_THAT(Overlapping({5, 0, 0}, 0.1f), testing::IsEmpty());
    Physics::SyncTransforms();
    EXPECT_THAT(Overlapping({5, 0, 0}, 0.1f), UnorderedElementsAre("crate"));
    // At 20 wide around x = 5 the box spans -5..15 and so covers x = -4, with no second sync.
    crate.GetComponent<BoxCollider>()->SetSize({20, 1, 1});  // sizes apply at once
    EXPECT_THAT(Overlapping({-4, 0, 0}, 0.1f), UnorderedElementsAre("crate"));
}

// Pickup tests a drop's collider being on: a disabled collider or an
// inactive object is not there for queries, and comes back when re-enabled.
TEST(OverlapSphere, SkipsDisabledCollidersAndInactiveObjects) {
    TestWorld tw;
    GameObject& drop = Spawn("drop", {0, 0, 0});
    SphereCollider& collider = AddSphere(drop, 0.3f, true);
    GameObject& other = Spawn("other", {0.5f, 0, 0});
    AddSphere(other, 0.3f, true);
    EXPECT_THAT(Overlapping({0, 0, 0}, 1), UnorderedElementsAre("drop", "other"));
    // The two objects are taken out in different ways, one by its collider and the other by the
    // whole object, and each must vanish from the next query without a step between.
    collider.SetEnabled(false);
    EXPECT_THAT(Overlapping({0, 0, 0}, 1), UnorderedElementsAre("other"));
    other.SetActive(false);
    EXPECT_THAT(Overlapping({0, 0, 0}, 1), testing::IsEmpty());
    collider.SetEnabled(true);
    other.SetActive(true);
    EXPECT_THAT(Overlapping({0, 0, 0}, 1), UnorderedElementsAre("drop", "other"));
}

TEST(Raycast, ReportsPointNormalDistanceAndColliderOfTheNearestHit) {
    TestWorld tw;
    GameObject& near = Spawn("near", {0, 0, 5});
    AddBox(near, {2, 2, 2});
    GameObject& far = Spawn("far", {0, 0, 9});
    AddBox(far, {2, 2, 2});
    tw.Step();

    RaycastHit hit;
    // The direction has length 2, yet the distance comes back as 4 world units: its length doesn't
    // scale the result. The near box's front face is at z = 5 - 1 = 4.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_EQ(hit.transform(), &near.transform());
    ExpectNear(hit.point, {0, 0, 4});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_NEAR(hit.distance, 4, 2e-3f);

    // The face at 4 lies just beyond the 3.9 limit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
    // From inside a collider the ray passes out of it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    // The ray starts at the near box's centre, and the far box's face is at z = 8, hence a
    // distance of 3.
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.distance, 3, 2e-3f);
    // Masks: near on Ignore Raycast is skipped by the default mask only.
    near.SetLayer(2);
    tw.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    // The distance comes before the mask in the parameters, so Infinity has to be spelled out to
    // pass a mask.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // A zero direction points nowhere, so the cast reports no hit and the call fails quietly.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST(Raycast, HitsGroundMeshesAndHeightFields) {
    TestWorld tw;
    GameObject& ground = Spawn("ground", {0, 1, 0});
    AddGroundQuad(ground, 5);
    GameObject& field = Spawn("field", {10, 0, 0});
    AddBumpField(field);
    tw.Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "ground");
    ExpectNear(hit.point, {1, 1, 2});
    ExpectNear(hit.normal, {0, 1, 0});
    // The field starts at x = 10, so its bump stands at x = 12, z = 2 and is 2 high.
    ASSERT_TRUE(Physics::Raycast({12, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "field");
    ExpectNear(hit.point, {12, 2, 2});
    ASSERT_TRUE(Physics::Raycast({11, 10, 2}, {0, -1, 0}, hit));
    ExpectNear(hit.point, {11, 1, 2});  // halfway down the bump's slope
}

TEST(SphereCast, StopsTheSphereAtTheFirstSurfaceAndSkipsWhatItStartsIn) {
    TestWorld tw;
    GameObject& wall = Spawn("wall", {0, 0, 5});
    AddBox(wall, {4, 4, 2});
    GameObject& around = Spawn("around", {0, 0, 0});
    AddSphere(around, 1);
    tw.Step();

    RaycastHit hit;
    // The sphere starts inside "around", its centre 0.5 from that one's, and must not report it.
    // Its front meets the wall's face at z = 4 when its centre has travelled 3.5; the distance is
    // the centre's travel, while the point lies on the wall.
    ASSERT_TRUE(Physics::SphereCast({0.5f, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit.distance, 3.5f, 0.01f);
    ExpectNear(hit.point, {0.5f, 0, 4}, 0.01f);
    ExpectNear(hit.normal, {0, 0, -1}, 0.01f);
    // A limit of 3.4 stops short of the 3.5 needed, and the overlap at the start still doesn't
    // count as a hit.
    EXPECT_FALSE(Physics::SphereCast({0.5f, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.4f));
}

TEST(ClosestPoint, FindsTheNearestPointOfEachShape) {
    TestWorld tw;
    GameObject& box = Spawn("box", {0, 0, 0});
    box.transform().SetEulerAngles({0, 90, 0});
    // The scale doubles the box's local X, which the 90 degree turn lays along world Z. The box
    // therefore reaches 0.5 in x and y and 1 in z.
    box.transform().SetLocalScale({2, 1, 1});
    auto& b = AddBox(box, {1, 1, 1});  // 1 x 1 x 2 in world after the turn
    ExpectNear(b.ClosestPoint({0, 0, 5}), {0, 0, 1});
    // Outside along two axes, the point is clamped on each and lands on the box's edge.
    ExpectNear(b.ClosestPoint({3, 3, 0}), {0.5f, 0.5f, 0});
    ExpectNear(b.ClosestPoint({0.1f, 0.2f, 0.3f}), {0.1f, 0.2f, 0.3f});  // inside

    GameObject& capsule = Spawn("capsule", {0, 10, 0});
    auto& c = capsule.AddComponent<CapsuleCollider>();
    // The default capsule stands upright and reaches 1 above its centre, so its top is at y = 11.
    ExpectNear(Physics::ClosestPoint({0, 20, 0}, c), {0, 11, 0});
    // At 0.2 above the centre the point is beside the capsule's straight part, so the nearest
    // point lies level with it, one radius of 0.5 out.
    ExpectNear(c.ClosestPoint({3, 10.2f, 0}), {0.5f, 10.2f, 0});

    GameObject& field = Spawn("field", {0, 0, 20});
    auto& f = AddBumpField(field);
    tw.Step();
    // The query point is straight above the bump, whose top is the field's position plus (2, 2,
    // 2).
    ExpectNear(f.ClosestPoint({2, 5, 22}), {2, 2, 22});
}

TEST(LayerMask, NamesTurnIntoLayersAndMasks) {
    TestWorld tw;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // A number beyond the 32 layers of a mask gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Default", "UI"), (1u << 0) | (1u << 5));
    testing_support::LogCapture log;
    // An unknown name is logged and adds no bit, while the names that are known still count.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Nope"}), 1u << 4);
    EXPECT_TRUE(log.Contains("no layer is named 'Nope'"));
    // Includes takes a layer number, not a mask: 4 matches the bit 1u << 4.
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("Water")).Includes(4));
    EXPECT_FALSE(LayerMask(1u << 4).Includes(5));
}

}  // namespace
