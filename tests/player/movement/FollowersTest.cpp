/*
 * Steers walkers through a stepped test world and checks where they stop, when they report it and
 * how their footsteps sound. Two tests build a bare walker and hand it to a follower component
 * that steers it along a path or toward a target. The third uses the fixture's player, where
 * channel input moves the body and the animator's speed sets the step rate. All three wire their
 * components and run a step before giving the first command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "player/movement/BezierPathFollower.h"
#include "player/movement/FollowTargetProviders.h"
#include "player/animation/PlayerMovingSound.h"
#include "tests/player/movement/PlayerMoverFixture.h"

using namespace movement_testing;

namespace {

// A direction mover (base speed 3) on a capsule over the fixture's ground.
struct Followers : PlayerFixture {
    CharacterControllerDirection& Walker(const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create("Walker");
        go.transform().SetPosition(at);
        auto& capsule = go.AddComponent<engine::CharacterController>();
        capsule.SetCenter({0, 1, 0});
        auto& walker = go.AddComponent<CharacterControllerDirection>();
        walker.SetCharacterController(&capsule);
        walker.BaseMoveSpeedReference().SetValue(3.0f);
        return walker;
    }
    // Leaves height out: the walker hovers kHover above the ground while its target lies at y = 0,
    // and that gap would count against the 0.05 tolerance.
    static float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(Followers, PathFollowerWalksToTheDesiredDistanceAndReportsItOnce) {
    Level();
    CharacterControllerDirection& walker = Walker({0, kHover, 0});
    auto& follower = walker.gameObject().AddComponent<BezierPathFollower>();
    follower.SetController(&walker);
    int reached = 0;
    follower.DestinationReached.Subscribe([&] { ++reached; });
    tw.Step();
    follower.SetPath(engine::BezierPath::FromAnchors({{0, 0, 0}, {8, 0, 0}}));
    EXPECT_EQ(follower.CurrentDistanceOnPath(), 0.0f);
    // The path is straight and 8 long, so distance 4 lies at x = 4. At speed 3 that takes about
    // 1.3 s; the 3 s below leave time to turn, stop and report.
    follower.SetDesiredDistanceOnPath(4);
    EXPECT_FALSE(follower.HasReachedDesiredDistance());
    tw.StepSeconds(3);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(walker.MoveIntensity(), 0.0f);
    EXPECT_NEAR(walker.transform().position().x, 4.0f, 0.15f);
    EXPECT_GT(glm::dot(walker.transform().forward(), glm::vec3(1, 0, 0)), 0.99f) << "turned along the path";
    follower.SetDesiredDistanceOnPath(4);
    tw.StepSeconds(1);
    EXPECT_EQ(reached, 1) << "already there";
}

TEST_F(Followers, DirectionFollowerStopsAtItsStoppingDistance) {
    Level();
    CharacterControllerDirection& walker = Walker({0, kHover, 0});
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition({6, 0, 2});
    auto& follow = walker.gameObject().AddComponent<FollowTargetDirectionProvider>();
    follow.SetController(&walker);
    follow.SetFollowTransform(&target.transform());
    tw.Step();
    follow.StartProviding();
    EXPECT_TRUE(follow.IsProviding());
    tw.StepSeconds(4);
    // The default curve gives the distance beyond the stopping distance (0 here), so it
    // eases in and stops once within 0.05.
    EXPECT_LE(Flat(walker.transform().position(), target.transform().position()), 0.05f + 1e-3f);
    EXPECT_EQ(walker.MoveIntensity(), 0.0f);
    follow.StopProviding();
    // A follower still at work would turn back at speed 3 and be near x = 3 after a second, well
    // under the bound of 5.
    target.transform().SetPosition({-6, 0, 0});
    tw.StepSeconds(1);
    EXPECT_GT(walker.transform().position().x, 5.0f) << "stopped providing: it stays";
}

TEST_F(Followers, FootstepsFollowTheAnimatorSpeedOnlyWhileTheChannelHasInput) {
    Level();
    Player();
    auto& source = player->AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    auto& steps = player->AddComponent<PlayerMovingSound>();
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (const char* name : {"step1", "step2", "step3"})
        clips.push_back(engine::AudioClip::Create(name, std::vector<std::int16_t>(441), 1, 44100));
    steps.Setup(&source, mover, &channel, {clips[0].get(), clips[1].get(), clips[2].get()},
                {{0.5f, 0.5f}, {3.0f, 0.25f}});
    Wake();

    int played = 0;
    engine::AudioClip* last = source.clip();
    // Counts a footstep when the source's clip changes, which works because the three clips take
    // turns. The same clip played twice running would be missed.
    auto count = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            tw.Step();
            if (source.clip() != last) ++played, last = source.clip();
        }
    };
    channel.UpdateInput({0, 1});
    count(1);
    EXPECT_EQ(steps.CurrentThresholdIndex(), 1) << "running: the fast rate";
    EXPECT_GE(played, 1);
    EXPECT_EQ(last, clips[(played) % 3].get()) << "the first step plays the second clip";
    played = 0;
    count(2);
    // At 60 frames a second 0.25 s is 15 frames, and a step fires on the 16th. 120 / 16 = 7.5,
    // hence 7 give or take one.
    EXPECT_NEAR(played, 7, 1) << "a step every 0.25 s (after the first frame beyond it)";

    channel.UpdateInput({0, 0});
    played = 0;
    tw.Step();
    // The speed has to be above the lower threshold of 0.5 here, or the silence below could come
    // from a slow walk instead of the idle channel.
    ASSERT_GT(animator->GetFloat("MoveSpeed"), 0.5f) << "the walk still coasts";
    count(1);
    EXPECT_EQ(played, 0) << "an idle channel plays no footsteps";
}

}  // namespace
