#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace test_physics;
using testing_support::TestWorld;

namespace {

constexpr float kSkin = 0.08f;  // the controller's default skin width

// Flat ground with its top at y = 0 and an upright character (radius 0.5,
// height 2) whose feet are at its object's origin.
struct Field {
    TestWorld tw;
    GameObject* character = nullptr;
    CharacterController* controller = nullptr;

    explicit Field(glm::vec3 start = {0, 0.3f, 0}) {
        AddBox(Spawn("ground", {0, -0.5f, 0}), {40, 1, 40});
        character = &Spawn("character", start);
        controller = &character->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
        tw.Step();
    }
    glm::vec3 feet() const { return character->transform().position(); }
    // Walks with a little gravity each frame, as game movers do.
    void Walk(const glm::vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->Move(perFrame + glm::vec3(0, -0.05f, 0));
            tw.Step(1, 0.02f);
        }
    }
};

TEST(CharacterController, FallsOntoTheGroundAndStandsThereGrounded) {
    Field f;
    EXPECT_FALSE(f.controller->isGrounded());
    f.controller->Move({0, -0.1f, 0});
    EXPECT_FALSE(f.controller->isGrounded());
    EXPECT_NEAR(f.feet().y, 0.2f, 1e-4f);
    f.Walk({0, 0, 0}, 10);
    EXPECT_TRUE(f.controller->isGrounded());
    EXPECT_TRUE(HasFlag(f.controller->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(f.feet().y, kSkin, 0.01f);
    // Standing still, the push into the ground goes nowhere.
    f.controller->Move({0, -0.05f, 0});
    EXPECT_TRUE(f.controller->isGrounded());
    EXPECT_NEAR(f.controller->velocity().y, 0, 0.5f);
    f.controller->Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(f.controller->velocity().x, 5, 0.01f);  // 0.1 over a frame of 0.02 s
}

TEST(CharacterController, SlidesAlongAWallItWalksInto) {
    Field f;
    AddBox(Spawn("wall", {2, 1, 0}), {1, 4, 40});  // face at x = 1.5
    f.Walk({0, 0, 0}, 5);
    f.Walk({0.1f, 0, 0.1f}, 40);
    EXPECT_TRUE(HasFlag(f.controller->collisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(f.feet().x, 1.5f - 0.5f - kSkin, 0.02f);
    EXPECT_NEAR(f.feet().z, 4.0f, 0.05f);  // the part along the wall is kept whole
    EXPECT_TRUE(f.controller->isGrounded());
}

TEST(CharacterController, StaysOutOfACornerWithoutJitter) {
    Field f;
    AddBox(Spawn("east", {2, 1, 0}), {1, 4, 40});
    AddBox(Spawn("north", {0, 1, 2}), {40, 4, 1});
    f.Walk({0, 0, 0}, 5);
    f.Walk({0.1f, 0, 0.1f}, 40);
    const glm::vec3 settled = f.feet();
    f.Walk({0.1f, 0, 0.1f}, 10);
    EXPECT_NEAR(settled.x, 1.5f - 0.5f - kSkin, 0.02f);
    EXPECT_NEAR(settled.z, 1.5f - 0.5f - kSkin, 0.02f);
    EXPECT_NEAR(f.feet().x, settled.x, 1e-3f);
    EXPECT_NEAR(f.feet().z, settled.z, 1e-3f);
}

TEST(CharacterController, ClimbsStepsAndSlopesWithinItsLimitsOnly) {
    struct Case {
        const char* name;
        std::function<void()> build;  // an obstacle starting at z = 1
        bool climbs;
        float feetAtZ3;  // height of the feet over z = 3 when climbed
    };
    // On a slope the round bottom hovers the skin away across the surface, so
    // the lowest point sits higher than over flat ground.
    auto onSlope = [](float degrees) {
        const float c = std::cos(glm::radians(degrees));
        return 2 * std::tan(glm::radians(degrees)) + (0.5f + kSkin) / c - 0.5f;
    };
    auto ramp = [](float degrees) {
        return [degrees] {
            const float rise = 4 * std::tan(glm::radians(degrees));
            auto& mesh = Spawn("ramp", {0, 0, 0}).AddComponent<MeshCollider>();
            mesh.SetMesh({{-3, 0, 1}, {3, 0, 1}, {3, rise, 5}, {-3, rise, 5}}, {0, 1, 2, 0, 2, 3});
        };
    };
    const std::vector<Case> cases = {
        {"step of 0.2 under the step offset", [] { AddBox(Spawn("step", {0, 0.1f, 3}), {6, 0.2f, 4}); }, true, 0.2f + kSkin},
        {"step of 0.5 over the step offset", [] { AddBox(Spawn("step", {0, 0.25f, 3}), {6, 0.5f, 4}); }, false, 0},
        {"slope of 30 degrees", ramp(30), true, onSlope(30)},
        {"slope of 60 degrees", ramp(60), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field f;
        c.build();
        f.Walk({0, 0, 0}, 5);
        f.Walk({0, 0, 0.05f}, 60);  // towards z = 3
        if (c.climbs) {
            EXPECT_NEAR(f.feet().z, 3.0f, 0.05f);
            EXPECT_NEAR(f.feet().y, c.feetAtZ3, 0.02f);
            EXPECT_TRUE(f.controller->isGrounded());
        } else {
            EXPECT_LT(f.feet().z, 1.0f);
            EXPECT_LT(f.feet().y, 0.2f);
            EXPECT_TRUE(HasFlag(f.controller->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST(CharacterController, StaysGroundedDownLowStepsAndFallsOffHighLedges) {
    for (const float height : {0.2f, 1.0f}) {
        SCOPED_TRACE(height);
        Field f({0, height + 0.1f, -1});
        AddBox(Spawn("platform", {0, height / 2, -5}), {6, height, 10});  // its edge at z = 0
        f.Walk({0, 0, 0}, 5);
        ASSERT_TRUE(f.controller->isGrounded());
        int airborne = 0;
        for (int i = 0; i < 40; ++i) {
            f.Walk({0, 0, 0.05f}, 1);
            if (!f.controller->isGrounded()) ++airborne;
        }
        if (height <= f.controller->stepOffset()) EXPECT_EQ(airborne, 0);
        else EXPECT_GT(airborne, 5);
        EXPECT_NEAR(f.feet().y, kSkin, 0.01f);  // on the floor at last
        EXPECT_NEAR(f.feet().z, 1.0f, 0.01f);
    }
}

TEST(CharacterController, IsPushedOutOfAColliderPlacedIntoIt) {
    Field f;
    f.Walk({0, 0, 0}, 5);
    AddBox(Spawn("crate", {0.8f, 1, 0}), {1, 2, 1});  // its face at x = 0.3, 0.2 into the capsule
    f.tw.Step(1, 0.02f);
    f.controller->Move({0, -0.01f, 0});
    EXPECT_LE(f.feet().x, 0.3f - 0.5f + 1e-3f);
    EXPECT_GT(f.feet().x, -0.3f);
    EXPECT_TRUE(f.controller->isGrounded());
}

TEST(CharacterController, PassesThroughTriggersAndIgnoresWhatItCarries) {
    Field f;
    GameObject& zone = Spawn("zone", {0, 1, 2});
    AddBox(zone, {4, 2, 1}, true);
    GameObject& crate = Spawn("crate", {0, 0, 0});
    crate.transform().SetParent(&f.character->transform(), false);
    AddBox(crate, {0.5f, 0.5f, 0.5f}).SetCenter({0, 1, 0.6f});  // held in front, inside the capsule's path
    f.Walk({0, 0, 0}, 5);
    f.Walk({0, 0, 0.1f}, 40);
    EXPECT_NEAR(f.feet().z, 4.0f, 0.05f);

    // Other layers that don't meet the character's don't block it either.
    GameObject& wall = Spawn("wall", {0, 1, 6});
    wall.SetLayer(9);
    AddBox(wall, {4, 4, 1});
    Physics::IgnoreLayerCollision(0, 9);
    f.Walk({0, 0, 0.1f}, 40);
    EXPECT_NEAR(f.feet().z, 8.0f, 0.05f);
}

TEST(CharacterController, DisabledControllerRefusesToMove) {
    Field f;
    f.controller->SetEnabled(false);
    testing_support::LogCapture log;
    EXPECT_EQ(f.controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(f.feet().x, 0, 1e-6f);
    EXPECT_TRUE(log.Contains("inactive controller"));
}

}  // namespace

namespace {

TEST(CharacterController, SlidesSidewaysFromRestInsideItsSkin) {
    // Resting on the ground closer than its skin, a level move must not be
    // taken for a wall.
    for (float startY : {0.0f, 0.04f, kSkin, 0.2f}) {
        Field f({0, startY, 0});
        for (int i = 0; i < 10; ++i) {
            f.controller->Move({0.1f, 0, 0});
            f.tw.Step(1, 0.02f);
        }
        EXPECT_NEAR(f.feet().x, 1.0f, 1e-3f) << "from y " << startY;
        EXPECT_GE(f.feet().y, std::min(startY, kSkin) - 1e-4f) << "from y " << startY;
    }
}

}  // namespace
