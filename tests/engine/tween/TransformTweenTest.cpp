/*
 * Runs tweens of position, rotation and scale in a stepped test world and checks the transform
 * both partway through and at the end. The cases use the fixture's transform and its Step(), which
 * advances a quarter second, so a one-second tween is halfway after Step(2) and done after four
 * steps. Partway values assume linear progress. Since the transform is shared within a test, a
 * case puts it back to a known pose and kills a tween that is still running before starting the
 * next.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using TransformTweenTest = TweenFixture;

// Same rotation (q and -q are one rotation).
void ExpectRotation(const glm::quat& actual, const glm::quat& expected) {
    // The dot product of unit quaternions is the cosine of half the angle between them, and abs()
    // folds q and -q together. A tolerance of 1e-5 therefore allows about half a degree of error.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, 1e-5f)
        << "euler " << QuatToEuler(actual).x << ", " << QuatToEuler(actual).y << ", " << QuatToEuler(actual).z;
}

TEST_F(TransformTweenTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
    transform.SetPosition({0, 5, 0});
    Tween::MoveX(transform, 10, 1.0f);
    Step();
    // Stands in for other code writing y and z while the tween runs. x keeps its tweened value, so
    // a tween that wrote back the whole position would undo the 7 and the 1.
    transform.SetPosition({transform.position().x, 7, 1});
    Step();
    EXPECT_EQ(transform.position(), glm::vec3(5, 7, 1));

    Transform& flat = GameObject::Create("flat").transform();
    flat.SetPosition({0, 2, 0});
    // The target's 9 and 8 are on ignored axes, so z must stay 0 and y must keep the 3 written
    // between the steps.
    Tween::MoveIgnoringAxes(flat, {4, 9, 8}, 1.0f, Axis::Y | Axis::Z);
    Step();
    flat.SetPosition({flat.position().x, 3, flat.position().z});
    Step();
    EXPECT_EQ(flat.position(), glm::vec3(2, 3, 0));

    Transform& snapped = GameObject::Create("snapped").transform();
    Tween::LocalMove(snapped, {3, -3, 0}, 1.0f, true);
    Step();
    EXPECT_EQ(snapped.localPosition(), glm::vec3(1, -1, 0));  // 0.75 rounds to 1
    Step();
    EXPECT_EQ(snapped.localPosition(), glm::vec3(2, -2, 0));  // 1.5 rounds half to even
}

TEST_F(TransformTweenTest, RotateModes) {
    // From 350 to 10 is 20 degrees forward, so halfway is 360, the identity. Going the long way
    // would pass through 180.
    transform.SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(transform, {0, 10, 0}, 1.0f);
    Step(2);
    ExpectRotation(transform.localRotation(), glm::quat(1, 0, 0, 0));  // through 0, not back round
    Tween::Kill(&transform);

    transform.SetLocalRotation({1, 0, 0, 0});
    // The full 720 degrees are travelled: 180 after a quarter, 360 at the half. Taken modulo 360
    // the target would equal the start and nothing would turn.
    Tween::LocalRotate(transform, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360);
    Step();
    ExpectRotation(transform.localRotation(), EulerToQuat({0, 180, 0}));
    Step();
    ExpectRotation(transform.localRotation(), glm::quat(1, 0, 0, 0));
    Tween::Kill(&transform);

    const glm::quat start = EulerToQuat({0, 90, 0});
    transform.SetLocalRotation(start);
    // The order of multiplication tells the two add modes apart: a local turn goes on the right of
    // the start rotation, a world turn on the left. At half a second long, both tweens are
    // finished after Step(2) and need no Kill.
    Tween::LocalRotate(transform, {90, 0, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Step(2);
    ExpectRotation(transform.localRotation(), start * EulerToQuat({90, 0, 0}));
    transform.SetLocalRotation(start);
    Tween::Rotate(transform, {90, 0, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Step(2);
    ExpectRotation(transform.rotation(), EulerToQuat({90, 0, 0}) * start);

    transform.SetLocalRotation({1, 0, 0, 0});
    Tween::RotateQuaternion(transform, EulerToQuat({0, 0, 90}), 1.0f);
    Step(2);
    ExpectRotation(transform.rotation(), EulerToQuat({0, 0, 45}));
}

TEST_F(TransformTweenTest, RotateQuaternionTakesTheShortWayAndEndsOnItsTarget) {
    const glm::vec3 up(0, 1, 0);
    Transform& reference = GameObject::Create("reference").transform();
    // Halfway lies on the shorter arc: 170 to -170 is 20 degrees through 180, and 0 to 350 is 10
    // degrees backwards, giving -5.
    const struct {
        float from, to, halfway;  // yaw in degrees
        bool negated;             // the target given as -q, the same rotation
    } cases[] = {{170, -170, 180, false}, {170, -170, 180, true}, {0, 350, -5, false},
                 {-90, 80, -5, true},     {10, 10, 10, true},      {30, 120, 75, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.negated ? " negated" : ""));
        transform.SetLocalRotation(glm::angleAxis(glm::radians(c.from), up));
        const glm::quat target = glm::angleAxis(glm::radians(c.to), up) * (c.negated ? -1.0f : 1.0f);
        Tween::RotateQuaternion(transform, target, 1.0f);
        Step(2);
        ExpectRotation(transform.rotation(), glm::angleAxis(glm::radians(c.halfway), up));
        Step(2);
        // Setting the target on a second transform passes it through the same setter, so the end
        // can be compared exactly, sign included, where ExpectRotation would accept -q.
        reference.SetRotation(target);
        EXPECT_EQ(transform.rotation(), reference.rotation()) << "not exactly on its target";
        Step();
    }
}

TEST_F(TransformTweenTest, LookAtUsesOnlyTheConstrainedAxes) {
    // Limited to Y, the target's height is ignored and forward ends level along +x. Unconstrained,
    // it also tips up to the diagonal.
    Tween::LookAt(transform, {10, 10, 0}, 0.5f, Axis::Y);
    Step(2);
    EXPECT_NEAR(glm::distance(transform.forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "turned, not tipped";

    // The first turn has finished, so start again from the identity.
    transform.SetRotation({1, 0, 0, 0});
    Tween::LookAt(transform, {10, 10, 0}, 0.5f);
    Step(2);
    EXPECT_NEAR(glm::distance(transform.forward(), glm::normalize(glm::vec3(1, 1, 0))), 0.0f, 1e-5f);
}

TEST_F(TransformTweenTest, PunchSwingsOutBackAndDiesDown) {
    // Four swings over a second: +1, -2/3, +1/3, then rest, each reached a quarter second apart.
    Tween::PunchScale(transform, {1, 1, 1}, 1.0f, 4, 1.0f);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(transform.localScale().x);
    }
    // Scale starts at 1, so the swings read 1 + 1, 1 - 2/3, 1 + 1/3 and 1.
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-5f), std::vector<float>{2.0f, 1.0f / 3, 4.0f / 3, 1.0f}));

    // No elasticity: it never swings back past the start.
    Transform& stiff = GameObject::Create("stiff").transform();
    Tween::PunchPosition(stiff, {0, 1, 0}, 1.0f, 4, 0.0f);
    float lowest = 1;
    // Fine steps catch a dip between the quarter-second marks, which Step() alone would jump over.
    for (int i = 0; i < 60; ++i) {
        tw.Step(1, 1.0f / 60);
        lowest = std::min(lowest, stiff.localPosition().y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_EQ(stiff.localPosition(), glm::vec3(0));

    Transform& turned = GameObject::Create("turned").transform();
    Tween::PunchRotation(turned, {0, 0, 30}, 0.5f);
    Step(2);
    ExpectRotation(turned.localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    // Seeding before the tween is created and resetting the position make each run repeatable. The
    // path holds offsets from the start, and the 60 steps finish the tween before another run
    // begins.
    const auto run = [this](std::uint32_t seed) {
        Random::InitState(static_cast<std::int32_t>(seed));
        transform.SetLocalPosition({1, 1, 1});
        Tween::ShakePosition(transform, 1.0f, {2, 0, 1}, 10, 90);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 60; ++i) {
            tw.Step(1, 1.0f / 60);
            path.push_back(transform.localPosition() - glm::vec3(1));
        }
        return path;
    };
    const std::vector<glm::vec3> path = run(7);
    float reach = 0;
    for (const glm::vec3& p : path) {
        EXPECT_EQ(p.y, 0) << "a zero strength axis never moves";
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-5f);
        EXPECT_LE(std::abs(p.z), 1.0f + 1e-5f);
        reach = std::max(reach, glm::length(p));
    }
    // Without a lower bound, a shake that never moved would pass the limits above.
    EXPECT_GT(reach, 0.5f);
    EXPECT_EQ(path.back(), glm::vec3(0));
    EXPECT_EQ(run(7), path) << "the same seed shakes the same way";
}

TEST_F(TransformTweenTest, ShakeWithoutRandomnessSwingsBackAndForthOnOneLine) {
    for (ShakeRandomnessMode mode : {ShakeRandomnessMode::Full, ShakeRandomnessMode::Harmonic}) {
        transform.SetLocalScale(glm::vec3(1));
        // Harmonic is given 120 degrees of randomness, yet is held to the same mirrored swing as
        // Full with none.
        const float randomness = mode == ShakeRandomnessMode::Full ? 0.0f : 120.0f;
        Tween::ShakeScale(transform, 1.0f, {1, 1, 1}, 4, randomness, true, mode);
        Step();
        const glm::vec3 first = transform.localScale() - glm::vec3(1);
        Step();
        const glm::vec3 second = transform.localScale() - glm::vec3(1);
        // The second swing is the first mirrored, faded to 2/3.
        EXPECT_NEAR(glm::distance(second, -first * (2.0f / 3.0f)), 0.0f, 1e-5f) << static_cast<int>(mode);
        // Guards the mirror check, which two zero offsets would also satisfy.
        EXPECT_GT(glm::length(first), 0.9f);
        Step(2);
        EXPECT_EQ(transform.localScale(), glm::vec3(1));
    }

    // A turned start shows that the shake returns to where it began and not merely to the
    // identity.
    transform.SetLocalRotation(EulerToQuat({0, 45, 0}));
    Tween::ShakeRotation(transform, 0.5f);
    Step(2);
    ExpectRotation(transform.localRotation(), EulerToQuat({0, 45, 0}));
}

}  // namespace
