/*
 * Checks when trigger callbacks arrive and who hears them, by stepping a world and comparing a
 * journal of strings. TriggerLog components write entries such as "zone.Enter:ball", with the
 * listener first and the other object last, and keep a count of what is inside. Many tests start
 * from a Scene whose ball already overlaps the zone, change something, step again and compare. The
 * journal is cleared between phases so that each comparison covers one change. The last test
 * counts the Bullet bodies behind the colliders instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

// Game code includes these headers; Bullet stays behind them.
#ifdef BT_SCALAR_H
#error "a public physics header pulls in Bullet"
#endif

using namespace engine;
using namespace test_physics;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::TestWorld;

namespace {

constexpr float kFixedFrame = 0.02f;  // one fixed step per frame

struct Scene {
    TestWorld tw;
    Journal journal;
    // These pointers do not outlive their objects: once a test destroys the zone or the ball, it
    // may read only the journal and the other side.
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* ballLog = nullptr;

    // A trigger zone and a ball already inside it.
    Scene() {
        // The box reaches x = 1 and the ball's centre is at 0.5, so the first Step reports the
        // enters without any movement.
        zone = &Spawn("zone", {0, 0, 0});
        AddBox(*zone, {2, 2, 2}, true);
        zoneLog = &zone->AddComponent<TriggerLog>(journal, "zone");
        ball = &Ball("ball", {0.5f, 0, 0});
        ballLog = &ball->AddComponent<TriggerLog>(journal, "ball");
    }
    void Step(int frames = 1) { tw.Step(frames, kFixedFrame); }
};

TEST(Triggers, BodyWalkingThroughGetsEnterThenStaysThenExitOnBothSides) {
    TestWorld tw;
    Journal j;
    GameObject& zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    zone.AddComponent<TriggerLog>(j, "zone");
    // The body rides on a parent, so its collider must follow the hierarchy.
    GameObject& carrier = Spawn("carrier", {-3.1f, 0, 0});
    GameObject& ball = Ball("ball", {0, 0, 0});
    // Passing false keeps the local position, so the ball sits at the carrier's origin, x = -3.1,
    // and not at the world origin where it was spawned.
    ball.transform().SetParent(&carrier.transform(), false);
    ball.AddComponent<TriggerLog>(j, "ball");

    int enterStep = -1, exitStep = -1;
    for (int step = 0; step < 20; ++step) {
        // Moved before the step so that this step already sees the new place. Starting at -3.1
        // makes the positions skip the exact touching distance of 1.5, where rounding could decide
        // the result.
        carrier.transform().SetPosition({-3.1f + 0.3f * static_cast<float>(step), 0, 0});
        // Only entries added by this step are scanned, which ties each event to its step number.
        const size_t before = j.size();
        tw.Step(1, kFixedFrame);
        for (size_t i = before; i < j.size(); ++i) {
            if (j[i] == "zone.Enter:ball") enterStep = step;
            if (j[i] == "zone.Exit:ball") exitStep = step;
        }
    }
    // The sphere (radius 0.5) touches the box (half size 1) while |x| <= 1.5.
    EXPECT_EQ(enterStep, 6);
    // Step 5 puts the ball at x = -1.6 and step 6 at -1.3, the first contact; step 15 puts it at
    // 1.4 and step 16 at 1.7, the first place outside.
    EXPECT_EQ(exitStep, 16);
    Journal expected{"zone.Enter:ball", "ball.Enter:zone"};
    // Stays fill the nine steps strictly between enter and exit: the steps that report an enter or
    // an exit report no stay. Within a step the zone's entry comes before the ball's.
    for (int i = 7; i <= 15; ++i) {
        expected.push_back("zone.Stay:ball");
        expected.push_back("ball.Stay:zone");
    }
    expected.push_back("zone.Exit:ball");
    expected.push_back("ball.Exit:zone");
    EXPECT_EQ(j, expected);
}

// An event needs at least one trigger and at least one body in the pair, and the two colliders
// must not belong to the same body. Each case varies one of these conditions.
TEST(Triggers, EventsNeedATriggerAndABodyOnOneSide) {
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, GameObject& other)> setup;
        bool raises;
    };
    const std::vector<Case> cases = {
        {"trigger and plain collider", [](GameObject& z, GameObject& o) { AddBox(z, {2, 2, 2}, true); AddSphere(o, 0.5f); }, false},
        {"trigger and rigidbody", [](GameObject& z, GameObject& o) {
             AddBox(z, {2, 2, 2}, true);
             o.AddComponent<Rigidbody>();
             AddSphere(o, 0.5f);
         }, true},
        {"trigger and character controller", [](GameObject& z, GameObject& o) {
             AddBox(z, {2, 2, 2}, true);
             // No collider or Rigidbody is added: the controller counts as both.
             o.AddComponent<CharacterController>();
         }, true},
        {"solid and rigidbody", [](GameObject& z, GameObject& o) {
             AddBox(z, {2, 2, 2}, false);
             o.AddComponent<Rigidbody>();
             AddSphere(o, 0.5f);
         }, false},
        {"trigger with rigidbody and plain collider", [](GameObject& z, GameObject& o) {
             // The body may be on the trigger's own side; the plain collider then needs none.
             z.AddComponent<Rigidbody>();
             AddBox(z, {2, 2, 2}, true);
             AddSphere(o, 0.5f);
         }, true},
        {"two triggers, one with rigidbody", [](GameObject& z, GameObject& o) {
             AddBox(z, {2, 2, 2}, true);
             o.AddComponent<Rigidbody>();
             AddSphere(o, 0.5f, true);
         }, true},
        {"colliders of one rigidbody", [](GameObject& z, GameObject& o) {
             z.AddComponent<Rigidbody>();
             AddBox(z, {2, 2, 2}, true);
             // The child's sphere now belongs to the zone's Rigidbody, so the overlap is within
             // one body and raises nothing.
             o.transform().SetParent(&z.transform());
             AddSphere(o, 0.5f);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the objects of one case from overlapping those of the
        // next.
        TestWorld tw;
        Journal j;
        GameObject& zone = Spawn("zone", {0, 0, 0});
        GameObject& other = Spawn("other", {0.5f, 0, 0});
        c.setup(zone, other);
        zone.AddComponent<TriggerLog>(j, "zone");
        other.AddComponent<TriggerLog>(j, "other");
        // Two steps give one enter and one stay on both sides, and give the silent cases a second
        // chance to speak.
        tw.Step(2, kFixedFrame);
        if (c.raises) EXPECT_THAT(j, ElementsAre("zone.Enter:other", "other.Enter:zone", "zone.Stay:other", "other.Stay:zone"));
        else EXPECT_THAT(j, IsEmpty());
    }
}

// Who hears the exit depends on what went. An inactive object, or one being destroyed, hears
// nothing, so only the other side reports. When just the collider goes, both objects are still
// live and both report.
TEST(Triggers, ColliderThatGoesWhileInsideReportsItsExitToTheLiveSides) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;
        // The whole journal from the change and the frame after it, so stays are listed as well as
        // exits.
        Journal exits;
    };
    // Destruction waits for the end of the frame, so the fixed step before it
    // still reports stays to the sides not being destroyed.
    const std::vector<Case> cases = {
        {"ball deactivated", [](Scene& s) { s.ball->SetActive(false); }, {"zone.Exit:ball"}},
        {"ball's parent deactivated", [](Scene& s) {
             GameObject& parent = Spawn("parent", {0, 0, 0});
             s.ball->transform().SetParent(&parent.transform());
             // The ball's own active flag is not touched; it goes inactive through its parent, and
             // the zone must still get the exit.
             parent.SetActive(false);
         }, {"zone.Exit:ball"}},
        {"ball destroyed", [](Scene& s) { Destroy(*s.ball); }, {"zone.Stay:ball", "zone.Exit:ball"}},
        {"ball's collider disabled", [](Scene& s) { s.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
         {"zone.Exit:ball", "ball.Exit:zone"}},
        {"ball's collider destroyed", [](Scene& s) { Destroy(s.ball->GetComponent<SphereCollider>()); },
         {"zone.Stay:ball", "ball.Stay:zone", "zone.Exit:ball", "ball.Exit:zone"}},
        {"zone deactivated", [](Scene& s) { s.zone->SetActive(false); }, {"ball.Exit:zone"}},
        {"zone destroyed", [](Scene& s) { Destroy(*s.zone); }, {"ball.Stay:zone", "ball.Exit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Step();
        ASSERT_THAT(s.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
        s.journal.clear();
        c.act(s);
        s.Step();  // destruction happens at the end of this frame
        EXPECT_EQ(s.journal, c.exits);
        s.journal.clear();
        // Three more frames show that the exit comes once and that no stay follows it.
        s.Step(3);
        EXPECT_THAT(s.journal, IsEmpty());
    }
}

TEST(Triggers, ReactivatedBodyOrReenabledTriggerEntersAgainAndCountsStayWhole) {
    Scene s;
    s.Step();
    EXPECT_EQ(s.zoneLog->inside, 1);
    s.ball->SetActive(false);  // an inactive object hears nothing, so only the zone counts
    // The count falls within SetActive itself, with no step in between.
    EXPECT_EQ(s.zoneLog->inside, 0);
    s.Step(2);
    // Drops the exit logged by the deactivation, so that only the new enters are compared.
    s.journal.clear();
    s.ball->SetActive(true);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
    EXPECT_EQ(s.zoneLog->inside, 1);

    // A trigger enabled while the body is inside reports an enter.
    Scene t;
    auto* box = t.zone->GetComponent<BoxCollider>();
    t.Step();
    // Unlike deactivating the ball, disabling the collider leaves both objects active, so both
    // counts fall at once.
    box->SetEnabled(false);
    EXPECT_EQ(t.zoneLog->inside, 0);
    EXPECT_EQ(t.ballLog->inside, 0);
    t.Step();
    t.journal.clear();
    box->SetEnabled(true);
    t.Step();
    EXPECT_THAT(t.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
    EXPECT_EQ(t.zoneLog->inside, 1);
    EXPECT_EQ(t.ballLog->inside, 1);
}

TEST(Triggers, HandlerEndingThePairMidDeliveryLeavesNoSideWithAnExitAlone) {
    // A pickup that switches itself off when a body enters.
    Scene s;
    // The zone hears its enter first, so this handler ends the pair before the ball has been told.
    // The ball must then get neither the enter nor an exit, and the zone, now inactive, gets no
    // exit either.
    s.zoneLog->onEnter = [&s](Collider&) { s.zone->SetActive(false); };
    s.Step(3);
    EXPECT_THAT(s.journal, ElementsAre("zone.Enter:ball"));
    EXPECT_EQ(s.ballLog->inside, 0);

    // The body's side tears the trigger down at once.
    Scene t;
    // Here the handler runs on the second side, when both have had their enter. The destroyed zone
    // hears nothing more, but the ball is owed an exit and gets exactly one.
    t.ballLog->onEnter = [&t](Collider& zone) { World::Current()->DestroyImmediate(zone.gameObject()); };
    t.Step(3);
    EXPECT_THAT(t.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone", "ball.Exit:zone"));
    EXPECT_EQ(t.ballLog->inside, 0);
}

TEST(Triggers, BodiesAndTriggersChangedAtRunTimeAreJudgedAgain) {
    Scene s;
    Destroy(s.ball->GetComponent<Rigidbody>());
    s.Step(2);  // the Rigidbody goes at the end of the first frame
    // Whatever the removal reported is dropped; the next step must be silent because the pair no
    // longer has a body.
    s.journal.clear();
    s.Step();
    EXPECT_THAT(s.journal, IsEmpty());
    // The ball has not moved and its collider is the old one, so the enter comes from the new
    // Rigidbody alone.
    Rigidbody& rb = s.ball->AddComponent<Rigidbody>();
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
    s.journal.clear();
    // A disabled Rigidbody counts as none, yet the ball's object stays active, so both sides hear
    // the exit.
    rb.SetEnabled(false);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Exit:ball", "ball.Exit:zone"));
    rb.SetEnabled(true);
    s.Step();
    s.journal.clear();

    auto* box = s.zone->GetComponent<BoxCollider>();
    // A solid box raises no trigger events, so the pair ends as if the ball had left, and turning
    // the flag back starts a new one.
    box->SetIsTrigger(false);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Exit:ball", "ball.Exit:zone"));
    s.journal.clear();
    box->SetIsTrigger(true);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
}

TEST(Triggers, CallbacksReachTheRigidbodysObjectAndDisabledBehaviours) {
    TestWorld tw;
    Journal j;
    GameObject& zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    GameObject& player = Spawn("player", {0, 0, 0});
    player.AddComponent<Rigidbody>();
    // The log is disabled on purpose: trigger callbacks reach disabled behaviours too.
    player.AddComponent<TriggerLog>(j, "player").SetEnabled(false);
    GameObject& feet = Spawn("feet", {0, -0.5f, 0});
    // The sphere is on the child and the Rigidbody on the parent, so the two objects that should
    // hear the event are different ones.
    feet.transform().SetParent(&player.transform());
    AddSphere(feet, 0.3f);
    feet.AddComponent<TriggerLog>(j, "feet");
    tw.Step(1, kFixedFrame);
    // The collider's own object hears first, then the object that holds the Rigidbody.
    EXPECT_THAT(j, ElementsAre("feet.Enter:zone", "player.Enter:zone"));
}

TEST(Triggers, LayerCollisionMatrixDecidesWhichLayersMeet) {
    Scene s;
    // Layers and the ignored pair are set before the first step, so no pair ever starts here and
    // no exit is due.
    s.zone->SetLayer(8);
    s.ball->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    s.Step(2);
    EXPECT_THAT(s.journal, IsEmpty());

    // Passing false lifts the rule again; the objects still overlap, so the next step reports an
    // enter.
    Physics::IgnoreLayerCollision(8, 9, false);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Enter:ball", "ball.Enter:zone"));
    s.journal.clear();
    // Moving the ball onto an ignored layer while inside ends the pair.
    Physics::IgnoreLayerCollision(8, 10);
    s.ball->SetLayer(10);
    s.Step();
    EXPECT_THAT(s.journal, ElementsAre("zone.Exit:ball", "ball.Exit:zone"));
}

TEST(Triggers, BulletObjectsLiveExactlyAsLongAsTheirComponents) {
    TestWorld tw;
    PhysicsWorld& physics = tw.engine().Module<PhysicsWorld>();
    GameObject& sleeping = Spawn("sleeping", {0, 0, 0});
    // Deactivated before the collider is added, so the collider is never enabled.
    sleeping.SetActive(false);
    AddBox(sleeping, {1, 1, 1});
    EXPECT_EQ(physics.bodyCount(), 0u);  // never enabled: nothing made

    GameObject& a = Ball("a", {0, 0, 0});
    AddBox(a, {1, 1, 1});
    // One body is counted for each collider, the ball's sphere and the added box, even though they
    // share a Rigidbody.
    EXPECT_EQ(physics.bodyCount(), 2u);
    a.SetActive(false);
    // Deactivating takes both bodies out of the active count but keeps them for a later return.
    EXPECT_EQ(physics.activeBodyCount(), 0u);
    EXPECT_EQ(physics.bodyCount(), 2u);
    Destroy(a);
    // Destroy takes effect at the end of a frame, so the count reaches zero only after a step.
    tw.Step();
    EXPECT_EQ(physics.bodyCount(), 0u);
}

}  // namespace
