/*
 * Checks the player's mover on the fixture's ground: heading relative to the camera, easing of
 * speed, stick intensity, falling off a ledge and the timed speed boost. The tests build the
 * level, then the player, then wake it; components such as the booster go on in between, while the
 * player is still inactive. From there a test writes the stick to the channel, the mover picks it
 * up through the input reader, and stepping the world moves the body and updates the animator.
 * Results are read from the mover, the body, the animator and the unit's stat.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "player/movement/MovementBooster.h"
#include "tests/player/movement/PlayerMoverFixture.h"

using namespace movement_testing;
using State = SamplePlayerAnimationController::AnimationState;
using Gait = SamplePlayerAnimationController::GaitState;

namespace {

// ---- camera-relative walking -----------------------------------------------------------

struct Heading {
    // In degrees, turning the view from +z toward +x: at 90 the camera looks along +x, so stick up
    // walks to +x and stick right to -z.
    float cameraYaw;
    glm::vec2 stick;
    glm::vec3 expected;  // world direction of travel
};

class CameraRelative : public PlayerFixture, public testing::WithParamInterface<Heading> {};

TEST_P(CameraRelative, StickUpWalksAwayFromTheCameraAndTheBodyTurnsThatWay) {
    const Heading h = GetParam();
    Level(h.cameraYaw);
    Player();
    Wake();
    const glm::vec3 start = Position();
    const float cameraDistance = glm::length(start - camera->transform().position());
    channel.UpdateInput(h.stick);
    tw.StepSeconds(1.5);
    const glm::vec3 moved = Position() - start;
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
    EXPECT_GT(glm::length(moved), 3.0f);
    // 0.999 allows about 2.6 degrees off the heading; the body's facing below gets about 8.
    EXPECT_GT(glm::dot(glm::normalize(moved), h.expected), 0.999f);
    EXPECT_GT(glm::dot(player->transform().forward(), h.expected), 0.99f);
    // The camera stands still here, about 14 away. Walking 4.5 straight away from it makes that
    // about 17.4, but the same walk sideways gives about 14.7, so the check is kept to stick up.
    if (h.stick == glm::vec2(0, 1)) {
        EXPECT_GT(glm::length(Position() - camera->transform().position()), cameraDistance + 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, CameraRelative,
                         testing::Values(Heading{0, {0, 1}, {0, 0, 1}}, Heading{90, {0, 1}, {1, 0, 0}},
                                         Heading{90, {1, 0}, {0, 0, -1}},
                                         Heading{-135, {0, 1}, glm::normalize(glm::vec3(-1, 0, -1))},
                                         Heading{0, {-1, 0}, {-1, 0, 0}}));

// ---- speed ------------------------------------------------------------------------------

using PlayerMover = PlayerFixture;

TEST_F(PlayerMover, HalfTiltTargetsHalfSpeedAndReleaseDampsTheVelocityNotTheLimit) {
    Level();
    Player();
    Wake();
    channel.UpdateInput({0, 0.5f});
    tw.StepSeconds(3);
    EXPECT_NEAR(mover->CurrentMaxSpeed(), 2.0f, 0.005f) << "the target speed: intensity 0.5 x MoveSpeed 4";
    // The walk direction keeps the stick's length too, so half tilt walks at a quarter.
    EXPECT_NEAR(mover->Speed2D(), 1.0f, 0.005f);
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), mover->Speed2D());
    EXPECT_EQ(animator->GetInteger("CurrentGait"), static_cast<int>(Gait::Sprint));

    channel.UpdateInput({0, 0});
    const glm::vec3 released = Position();
    // Damping at 10 for half a second leaves e^-5, about 0.0067 of the speed of 1. That is just
    // under the bound, so a shorter wait would fail.
    tw.StepSeconds(0.5);
    // Damping 10: the velocity is nearly gone, the walk coasts about v / 10.
    EXPECT_LT(mover->Speed2D(), 0.01f);
    EXPECT_NEAR(glm::length(Position() - released), 0.1f, 0.025f);
    // The speed limit only eases down at 0.01 per second.
    EXPECT_GT(mover->CurrentMaxSpeed(), 1.98f);

    // After 2 s in all about e^-20 of the speed is left. Rounding turns that into a true zero,
    // which lets the checks below compare exactly and expect Idle.
    tw.StepSeconds(1.5);
    EXPECT_EQ(mover->Speed2D(), 0.0f) << "three decimals: a tiny drift reads zero";
    EXPECT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("CurrentGait"), static_cast<int>(Gait::Idle));
    EXPECT_TRUE(animator->GetBool("IsStopped"));
}

TEST_F(PlayerMover, MoveIntensityFromTheStickAndTheChannelsDeadZone) {
    struct Case {
        bool useDeadZone;
        float deadZone;
        float tilt;
        float intensity;
    };
    // A tilt that counts is lifted to at least 0.15 and capped at 1, while zero stays zero. The
    // dead zone cuts off what lies below it but does not rescale the rest: with 0.3, a tilt of 0.5
    // still gives 0.5, not (0.5 - 0.3) / 0.7.
    const Case cases[] = {
        {false, 0.1f, 0.0f, 0.0f},  {false, 0.1f, 0.1f, 0.15f}, {false, 0.1f, 0.5f, 0.5f},
        {false, 0.1f, 1.4f, 1.0f},  {true, 0.1f, 0.05f, 0.0f},  {true, 0.1f, 0.12f, 0.15f},
        {true, 0.3f, 0.5f, 0.5f},
    };
    Level();
    Player();
    Wake();
    for (const Case& c : cases) {
        channel.SetUseDeadZone(c.useDeadZone);
        channel.SetDeadZone(c.deadZone);
        channel.UpdateInput({0, c.tilt});
        // No step runs between input and reading, so both values have to follow the channel at
        // once instead of waiting for the next frame.
        EXPECT_FLOAT_EQ(mover->MoveIntensity(), c.intensity) << "tilt " << c.tilt;
        EXPECT_FLOAT_EQ(mover->CurrentMoveSpeed(), c.intensity * 4) << "tilt " << c.tilt;
    }
}

// ---- falling ----------------------------------------------------------------------------

TEST_F(PlayerMover, WalkingOffALedgeFallsAtOnceAndLandsOnTheFrameTheControllerTouchesGround) {
    Level();
    Box({0, 0.5f, 0}, {4, 1, 4});  // a platform 1 high, edges at +-2
    Player({0, 1 + kHover, 0});
    Wake();
    // Whether the ground sphere at the feet reaches the platform (or the ground).
    auto sphereTouches = [&](const glm::vec3& feet) {
        // The walk goes along +z, so the edge at z = 2 and the top at y = 1 are enough to measure
        // by. Feet at z 2.3, y 1.04 are about 0.303 away and within the radius of 0.4; at z 2.5
        // they are not.
        const float dz = std::max(0.0f, feet.z - 2.0f);
        const float dy = std::max(0.0f, feet.y - 1.0f);
        return std::sqrt(dz * dz + dy * dy) <= 0.4f || feet.y <= 0.4f;
    };
    channel.UpdateInput({0, 1});
    bool fell = false, landed = false;
    // Ends at the landing, or after 240 frames if none comes, which the assertions after the loop
    // then report.
    for (int frame = 0; frame < 240 && !landed; ++frame) {
        // Taken before the step, because the state change is judged by where the feet were when
        // the frame began.
        const glm::vec3 feet = Position();
        const State before = mover->CurrentState();
        tw.Step();
        const State after = mover->CurrentState();
        if (before == State::Locomotion && after == State::Fall) {
            fell = true;
            EXPECT_FALSE(sphereTouches(feet)) << "frame " << frame << " z " << feet.z;
            EXPECT_FALSE(animator->GetBool("IsGrounded"));
        } else if (!fell) {
            EXPECT_EQ(after, State::Locomotion);
            // Allows 0.02 beyond the radius, so a frame right at the limit may still count as
            // walking.
            EXPECT_TRUE(sphereTouches(feet) || feet.z - 2.0f < 0.42f) << "frame " << frame << " z " << feet.z;
        } else if (after == State::Fall) {
            // Fall has to end in the very frame the body is grounded; one frame of delay would
            // fail here.
            EXPECT_FALSE(body->isGrounded()) << "still falling on ground, frame " << frame;
        } else {
            landed = true;
            EXPECT_TRUE(body->isGrounded());
        }
    }
    // Without these two, a player who stayed on the platform would pass the loop unnoticed.
    ASSERT_TRUE(fell);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
    EXPECT_GT(animator->GetFloat("FallingDuration"), 0.0f);
}

// ---- the movement booster ------------------------------------------------------------------

struct BoosterCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool hasDuration;
    float duration;
};

class Booster : public PlayerFixture, public testing::WithParamInterface<BoosterCase> {};

TEST_P(Booster, JoinsAfterThreeSecondsAtFullTiltThroughTheOrdinaryApplyPath) {
    const BoosterCase c = GetParam();
    Level();
    Player();
    auto& booster = player->AddComponent<MovementBooster>();
    booster.Setup(unit, &channel);
    auto& modifier = booster.Modifier();
    modifier.TargetUnitStatType = UnitStatType::MoveSpeed;
    modifier.ModifierType = ZanthGames::CombatSystem::UnitStatModifierType::Multiplicative;
    // Multiplies the base of 4, hence the 6 expected below.
    modifier.ModifierValue = 1.5f;
    modifier.ModifierHasDuration = c.hasDuration;
    modifier.ModifierDuration = c.duration;
    Wake();

    const float dt = 0.25f;  // exact sums: 3 s is the twelfth frame
    channel.UpdateInput({1, 0});
    // The waking step ran with an idle stick, so the count starts here: eleven frames make 2.75 s,
    // one short of the 3 s needed.
    tw.Step(11, dt);
    EXPECT_FALSE(booster.BoosterApplied());
    EXPECT_EQ(MoveStat(), 4.0f);
    tw.Step(1, dt);
    ASSERT_TRUE(booster.BoosterApplied());
    EXPECT_EQ(MoveStat(), 6.0f);
    // Applied like any modifier: it knows its unit and its time.
    EXPECT_EQ(modifier.Unit(), unit);
    // The modifier may already have lost a frame when it is read, so the timed case accepts 0.75
    // of its 1 s.
    EXPECT_GE(modifier.RemainingTime(), c.duration - dt);

    if (c.hasDuration) {
        // The stick stays at full tilt past the end of the boost, so this also shows that the
        // boost is not put straight back on.
        tw.Step(5, dt);  // 1.25 s later, still at full tilt
        EXPECT_EQ(MoveStat(), 4.0f) << "a timed boost runs out by itself";
        channel.UpdateInput({0, 0});
        tw.Step(1, dt);
        EXPECT_EQ(MoveStat(), 4.0f);
        EXPECT_FALSE(booster.BoosterApplied());
    } else {
        tw.Step(8, dt);
        EXPECT_EQ(MoveStat(), 6.0f) << "without a duration it stays while the tilt holds";
        channel.UpdateInput({0.9f, 0});  // at the threshold, not above it
        tw.Step(1, dt);
        EXPECT_FALSE(booster.BoosterApplied());
        EXPECT_EQ(MoveStat(), 4.0f);
        channel.UpdateInput({1, 0});
        // Again 2.75 s. A timer left over from the first boost would bring the 6 back on the first
        // of these frames.
        tw.Step(11, dt);
        EXPECT_EQ(MoveStat(), 4.0f) << "the timer started over";
        tw.Step(1, dt);
        EXPECT_EQ(MoveStat(), 6.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, Booster,
                         testing::Values(BoosterCase{"untimed", false, 0.0f}, BoosterCase{"timed", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
