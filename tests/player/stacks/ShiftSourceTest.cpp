/*
 * Drives the sway of a carried stack with a scripted move intensity, and checks the spring step by
 * itself. In the fixture's scene, the intensity component on the carrier feeds a shift source,
 * which builds up a force, bends the crates of the column stack beside it and hands the force to a
 * joint when movement stops. The sway test writes the intensity, steps the world, and reads the
 * force and the local positions of joint and crates. The spring test needs no world: it calls the
 * step function in a plain loop.
 */
#include <gtest/gtest.h>

#include "engine/anim/Spring.h"
#include "engine/core/Transform.h"
#include "player/stacks/ObjectStackShiftSource.h"
#include "tests/player/stacks/StackFixture.h"

using namespace stacks_test;

namespace {

// Stands in for a moving player. Reflect declares just the base, so scene text can't set the
// intensity; a test writes the field directly and the next step picks it up.
class ScriptedIntensity : public MoveIntensitySource {
public:
    float intensity = 0;
    float MoveIntensity() const override { return intensity; }
    static void Reflect(engine::TypeBuilder<ScriptedIntensity>& t) { t.Base<MoveIntensitySource>("MoveIntensitySource"); }
};

struct ShiftSourceTest : StackWorld {
    ShiftSourceTest() {
        // Has to come before Build, because the scene text names this type.
        engine::TypeRegistry::Instance().Add<ScriptedIntensity>("StackTestIntensity");
        // The joint is placed at height 0.7, away from its rest, so that the return to 0 in the
        // first step can be seen.
        engine::GameObject& carrier = Build(R"([{"id": "carrier", "name": "Carrier", "components": [
            {"type": "StackTestIntensity"}], "children": [
            {"id": "joint", "name": "Shift Joint", "position": [0, 0.7, 0], "components": [
              {"type": "TransformSpring", "fields": {"_frequency": 1.5, "_dampingRatio": 0.3}}]},
            {"id": "stack", "name": "Stack", "components": [
              {"type": "ObjectStackShiftSource", "fields": {"_shiftIntensitySource": {"ref": "carrier"},
                "_shiftJoint": {"ref": "joint"}, "_maxHeight": 4, "_multiplier": 3,
                "_heightCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}},
              {"type": "StackableShiftedSingleColumnStack", "fields": {
                "_receiveAnimationSettings": {"TravelType": 1, "Duration": 0.2, "RotationDuration": 0.2}}}]}]}])");
        intensity = carrier.GetComponent<ScriptedIntensity>();
        joint = &carrier.transform().Find("Shift Joint")->gameObject().transform();
        auto& stackObject = carrier.transform().Find("Stack")->gameObject();
        shift = stackObject.GetComponent<ObjectStackShiftSource>();
        column = stackObject.GetComponent<StackableShiftedSingleColumnStack>();
    }
    ScriptedIntensity* intensity = nullptr;
    engine::Transform* joint = nullptr;
    ObjectStackShiftSource* shift = nullptr;
    StackableShiftedSingleColumnStack* column = nullptr;
};

TEST_F(ShiftSourceTest, WalkingBuildsSwayThatRestingCratesFollowAndStoppingHandsItToTheSpring) {
    tw.Step();
    EXPECT_EQ(joint->localPosition(), glm::vec3(0)) << "the joint starts at rest";
    std::vector<StackableObject*> crates;
    for (int i = 0; i < 3; ++i) crates.push_back(Crate("c"));
    column->InitializeWithObjects(crates);

    intensity->intensity = 1;
    tw.StepSeconds(0.5, 0.05f);
    // At intensity 1 the force grows by 1 per second: ten steps of 0.05 s give 0.5.
    EXPECT_NEAR(shift->CollectedForce(), 0.5f, 1e-4f);
    // Index 2 of a 4-high curve from 0 to 1, times 3, times the built-up 0.5.
    EXPECT_NEAR(crates[2]->transform().localPosition().z, -0.75f, 1e-3f);
    // Crates are 0.25 high, so index 2 stays at 0.5: the sway moves a crate sideways and leaves
    // its height alone.
    EXPECT_NEAR(crates[2]->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(crates[0]->transform().localPosition().z, 0, 1e-5f) << "the bottom does not sway";

    // A landing aims at the swayed slot.
    StackableObject* flying = Crate("f");
    column->ReceiveObject(flying);
    // The flight takes 0.2 s, so it has landed by now. The force kept growing meanwhile, which is
    // why the expected slot is asked from the source instead of being a fixed number.
    tw.StepSeconds(0.3, 0.05f);
    EXPECT_NEAR(flying->transform().localPosition().z, -shift->GetShiftAmount(3), 1e-4f);
    // Both offsets are negative, so the smaller number is the larger sway.
    EXPECT_LT(flying->transform().localPosition().z, crates[2]->transform().localPosition().z) << "higher sways more";

    intensity->intensity = 0.25f;  // a slow walk lets it go, never below 0
    tw.StepSeconds(2, 0.05f);
    EXPECT_EQ(shift->CollectedForce(), 0);

    intensity->intensity = 1;
    tw.StepSeconds(0.4, 0.05f);
    const float built = shift->CollectedForce();
    intensity->intensity = 0;
    tw.Step(1, 0.05f);
    // One step at intensity 0 empties the force and moves it into the joint. The joint is checked
    // against a range, up to the built force, since the spring may already have pulled it back a
    // little in that frame.
    EXPECT_EQ(shift->CollectedForce(), 0);
    EXPECT_GT(joint->localPosition().y, 0.2f) << "the joint took the sway";
    EXPECT_LE(joint->localPosition().y, built);
    float lowest = 1;
    // 200 steps of 0.05 s are 10 s, enough for the weakly damped joint to cross its rest position
    // and die down.
    for (int i = 0; i < 200; ++i) {
        tw.Step(1, 0.05f);
        lowest = std::min(lowest, joint->localPosition().y);
    }
    EXPECT_LT(lowest, 0) << "it swings back past rest";
    EXPECT_NEAR(joint->localPosition().y, 0, 1e-3f) << "and settles";
    EXPECT_NEAR(shift->ShiftMultiplier(), 0.1f, 1e-3f) << "still: the joint plus the correction";
}

TEST(SpringTest, EveryDampingComesBackToRestStablyForAnyFrameLength) {
    struct Case {
        float damping;
        float dt;
        bool overshoots;
    };
    // Damping below 1 swings past rest, while 1 and above creep back without crossing it. The
    // frames of 0.5 s and 2 s check that a long frame doesn't change that outcome.
    const Case cases[] = {{0.3f, 1 / 60.0f, true}, {0.3f, 0.5f, true}, {1, 1 / 60.0f, false}, {1, 2, false},
                          {2.5f, 1 / 60.0f, false}, {0, 1 / 60.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damping " << c.damping << " dt " << c.dt);
        // Released at 1 with no speed, the spring can't rightly get further out than 1 again; the
        // extra 0.0001 below is for rounding.
        float x = 1, v = 0, lowest = 1;
        for (float t = 0; t < 30; t += c.dt) {
            engine::StepSpring(x, v, c.dt, 1, c.damping);
            lowest = std::min(lowest, x);
            ASSERT_LE(std::abs(x), 1.0001f) << "never gains energy";
        }
        EXPECT_EQ(lowest < -1e-3f, c.overshoots);
        // Without damping the swing goes on for good, so there is no rest to check.
        if (c.damping > 0) {
            EXPECT_NEAR(x, 0, 1e-3f);
        }
    }
}

}  // namespace
