/*
 * Drives particle systems through a stepped test world and checks live counts, state flags and
 * drawn quads at chosen times. Make builds an emitter with zero rate and a one-second lifetime, so
 * a test sees just the bursts, rate or manual emission it asks for. A test then configures it,
 * calls Play or Emit, advances the clock and compares the result with counts worked out by hand.
 * The canvas test builds its own objects, because its emitter needs a RectTransform and a
 * UIParticleSystem beside it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/UIParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_test::RenderFixture;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

struct ParticleTest : RenderFixture {
    TestWorld tw;
    // The object stays inactive while it is configured, because play-on-awake takes effect on
    // activation; setting the flag after SetActive(true) would come too late.
    ParticleSystem& Make(bool playOnAwake = false) {
        GameObject& go = GameObject::Create("Particles");
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.SetPlayOnAwake(playOnAwake);
        ps.SetRateOverTime(0);
        ps.SetStartLifetime(1);
        go.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOnTime) {
    ParticleSystem& ps = Make();
    ps.SetRateOverTime(10);
    ps.SetStartLifetime(100);
    // The second burst fires 3 particles at 0.5 s and again 0.25 s later. The 100 s lifetime keeps
    // deaths out of the counts.
    ps.SetBursts({ParticleBurst{0, 5}, ParticleBurst{0.5f, 3, 2, 0.25f}});
    ps.Play();
    tw.Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 5 + 1) << "the burst at 0 and one tenth of a second at rate 10";
    tw.StepSeconds(0.45, 0.05f);
    EXPECT_EQ(ps.particleCount(), 5 + 5 + 3) << "0.55 s: rate 5 and the first repeat of the second burst";
    tw.StepSeconds(0.3, 0.05f);
    // At 0.85 s the rate has produced 8.5, counted as 8 whole particles, and the second burst has
    // fired at both 0.5 and 0.75 s.
    EXPECT_EQ(ps.particleCount(), 5 + 8 + 3 + 3);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetimeAndRespectTheCap) {
    ParticleSystem& ps = Make();
    ps.SetMaxParticles(4);
    // Emit works without Play; the 6 particles over the cap are dropped, not queued for later.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 4);
    tw.StepSeconds(0.9, 0.1f);
    EXPECT_EQ(ps.particleCount(), 4);
    tw.StepSeconds(0.2, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, AOneShotPlaysUntilItsLastParticleIsGone) {
    ParticleSystem& ps = Make();
    ps.SetLoop(false);
    ps.SetDuration(0.5f);
    ps.SetBursts({ParticleBurst{0, 3}});
    ps.Play();
    tw.Step(1, 0.1f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    // 0.7 s is past the 0.5 s duration but within the particles' one-second life, so emission ends
    // before playing does.
    tw.StepSeconds(0.6, 0.1f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "three particles still live";
    EXPECT_EQ(ps.particleCount(), 3);
    tw.StepSeconds(0.5, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    // Playing again replays the burst (pooled effects do this).
    ps.Play();
    tw.Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleTest, BurstCountsCanBeChangedBeforePlaying) {
    ParticleSystem& ps = Make();
    ps.SetLoop(false);
    ps.SetBursts({ParticleBurst{0, 30}, ParticleBurst{0.1f, 30}});
    ParticleBurst b = ps.GetBurst(1);
    b.count = 5;
    ps.SetBurst(1, b);
    ParticleBurst first = ps.GetBurst(0);
    first.count = 3;
    ps.SetBurst(0, first);
    LogCapture log;
    ps.SetBurst(2, b);
    EXPECT_TRUE(log.Contains("Particle burst 2 does not exist on 'Particles'"));
    ps.Play();
    // 0.3 s covers both bursts, at 0 and 0.1 s: 3 + 5 = 8. The refused write to index 2 adds
    // nothing.
    tw.StepSeconds(0.3, 0.1f);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleTest, StopEndsEmissionAndCanClear) {
    ParticleSystem& ps = Make(true);
    // The system is already playing by now, so the new rate applies to a running emitter: 20 per
    // second for 0.5 s gives 10.
    ps.SetRateOverTime(20);
    ps.SetStartLifetime(5);
    tw.StepSeconds(0.5, 0.05f);
    EXPECT_TRUE(ps.isPlaying()) << "played on awake";
    const int alive = ps.particleCount();
    EXPECT_EQ(alive, 10);
    ps.Stop();
    tw.StepSeconds(0.5, 0.05f);
    EXPECT_EQ(ps.particleCount(), alive) << "stopped particles live on";
    // After an explicit Stop, isPlaying is false even with particles alive, unlike a one-shot that
    // runs out by itself.
    EXPECT_FALSE(ps.isPlaying());
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem& ps = Make();
    ps.SetSimulationSpace(ParticleSimulationSpace::World);
    ps.SetStartSpeed(0);
    ps.SetShape(ParticleShape::Sphere);
    // With no speed and no radius, a particle is born exactly at the emitter and stays there, so
    // its position can be compared exactly.
    ps.SetShapeRadius(0);
    ps.transform().SetPosition({3, 0, 0});
    ps.Emit(1);
    ps.transform().SetPosition({10, 0, 0});
    tw.Step();
    EXPECT_EQ(ps.particles()[0].position, glm::vec3(3, 0, 0));
    // Colour and size fade toward their end values.
    ps.SetEndColor(Color(1, 1, 1, 0));
    ps.SetEndSizeMultiplier(0);
    Particle p = ps.particles()[0];
    // Works on a copy, leaving the live particle alone. A quarter of the life remains, so alpha
    // and size are a quarter of the way from their end value 0 back to 1.
    p.remainingLifetime = p.startLifetime * 0.25f;
    EXPECT_NEAR(ps.ColorOf(p).a, 0.25f, 1e-5f);
    EXPECT_NEAR(ps.SizeOf(p), 0.25f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(ParticleTest, BurstCountsAreSetByIndex) {
    ParticleSystem& ps = Make();
    ps.SetBursts({ParticleBurst{0, 30}, ParticleBurst{0, 30}});
    ps.SetBurstCount(0, 3);
    ps.SetBurstCount(1, 5);
    LogCapture log;
    ps.SetBurstCount(2, 9);
    EXPECT_TRUE(log.Contains("Particle burst 2 does not exist"));
    EXPECT_EQ(ps.GetBurst(0).count, 3);
    EXPECT_EQ(ps.GetBurst(1).count, 5);
    ps.Play();
    tw.Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleTest, UiParticlesDrawInTheirCanvasAndRestartTheirBursts) {
    RegisterUiTypes();
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& go = GameObject::Create("Sparks", &canvasObject.transform());
    go.SetActive(false);
    go.AddComponent<RectTransform>().SetAnchoredPosition({100, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetPlayOnAwake(false);
    ps.SetRateOverTime(0);
    ps.SetStartSpeed(0);
    ps.SetShapeRadius(0);
    ps.SetStartSize(20);
    ps.SetBursts({ParticleBurst{0, 4}});
    auto& ui = go.AddComponent<UIParticleSystem>();
    go.SetActive(true);
    EXPECT_TRUE(ps.drawnInCanvas()) << "left out of the 3D pass";

    ui.RestartEmission();
    tw.Step(1, 0.1f);
    ASSERT_EQ(ps.particleCount(), 4);
    auto draws = CanvasSystem::Current().CollectDrawData();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].items.size(), 1u);
    const UiDrawItem& item = draws[0].items[0];
    EXPECT_EQ(item.kind, UiDrawItem::Kind::Quads);
    ASSERT_EQ(item.quads.size(), 4u);
    EXPECT_FLOAT_EQ(item.quads[0].centre.x, 400 + 100) << "the centre of an 800-wide screen, moved by the rectangle";
    EXPECT_FLOAT_EQ(item.quads[0].halfSize, 10);

    ui.StopEmission();
    EXPECT_FALSE(ps.isEmitting());
    // Stopping kept the first 4 particles, so the restarted burst brings the count to 8, and the
    // next restart to 12.
    ui.RestartEmission();  // stopped and started: the burst at 0 fires again
    tw.Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 8);
    ui.RestartEmission();  // while emitting too
    tw.Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 12);
}

}  // namespace
