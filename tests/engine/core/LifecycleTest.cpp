/*
 * Pins down the order in which behaviours receive their callbacks. Recorder components append
 * entries such as "a.Awake" to the current JournalScope, and the tests compare that journal after
 * creating, activating, stepping or destroying objects. Hooks on a recorder let a test change the
 * world from inside a callback, where the order is most delicate. The journal has to exist before
 * the recorders are added, since adding one to an active object already produces entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using test_core::JournalScope;
using test_core::Recorder;
using testing::ElementsAre;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Adding to an active object runs Awake and OnEnable before this returns. A test that needs a hook
// in Awake, or a component disabled from the outset, switches the object off first.
Recorder& AddRecorder(GameObject& go, std::string label) {
    return go.AddComponent<Recorder>(std::move(label));
}

TEST(Lifecycle, ActiveObjectGetsAwakeEnableThenStartBeforeFirstUpdate) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    AddRecorder(go, "a");
    // Both entries are there before any step; Start waits for the first frame and runs once, ahead
    // of Update.
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "a.OnEnable"));
    tw.Step(2);
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    TestWorld tw;
    JournalScope j;
    GameObject& parent = GameObject::Create("p");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, which is enough to keep it
    // asleep.
    GameObject& child = GameObject::Create("c", &parent.transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    tw.Step();
    EXPECT_TRUE(j.entries.empty());

    parent.SetActive(true);  // cascades to the child
    EXPECT_THAT(j.entries, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    j.entries.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // The second round has no Awake: that callback runs once in a component's life, while OnEnable
    // and OnDisable follow every switch.
    EXPECT_THAT(j.entries, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"));
}

// Shown at run time (an unlocked building), a parent's Awake finds the
// active children below it, as it does when a scene loads, and an Awake that
// switches a child off keeps that child asleep.
TEST(Lifecycle, ActivationSettlesTheWholeSubtreeBeforeTheFirstAwake) {
    TestWorld tw;
    JournalScope j;
    GameObject& parent = GameObject::Create("p");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("c", &parent.transform());
    GameObject& grandchild = GameObject::Create("g", &child.transform());
    GameObject& hidden = GameObject::Create("h", &parent.transform());
    // Switched off by its own flag, so activating the parent does not bring it to life.
    hidden.SetActive(false);
    Recorder& p = AddRecorder(parent, "p");
    AddRecorder(child, "c");
    AddRecorder(grandchild, "g");
    AddRecorder(hidden, "h");
    size_t foundInAwake = 0;
    bool childLiveInAwake = false;
    // Runs in the middle of the activation, before the child's own Awake, and records what the
    // parent can already see below itself.
    p.onAwake = [&](Recorder& self) {
        foundInAwake = self.gameObject().GetComponentsInChildren<Recorder>().size();
        childLiveInAwake = child.activeInHierarchy();
    };
    parent.SetActive(true);
    EXPECT_EQ(foundInAwake, 3u) << "itself, the child and the grandchild; not the hidden one";
    EXPECT_TRUE(childLiveInAwake);
    EXPECT_THAT(j.entries, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"));

    j.entries.clear();
    parent.SetActive(false);
    p.onAwake = nullptr;
    // Added while the parent is off, so its Awake is still pending, whereas the other recorders on
    // the live objects have had theirs.
    Recorder& late = AddRecorder(child, "late");  // woken by the next activation
    late.onAwake = [&](Recorder&) { grandchild.SetActive(false); };
    parent.SetActive(true);
    // The grandchild is switched off before its turn, so it gets no OnEnable, and no OnDisable
    // either because it had not been enabled again.
    EXPECT_THAT(j.entries, ElementsAre("p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnEnable", "c.OnEnable",
                                       "late.Awake", "late.OnEnable"));
    EXPECT_FALSE(grandchild.activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    Recorder& r = AddRecorder(go, "a");
    // Disabled while the object is still inactive, so the component meets its first activation in
    // the disabled state.
    r.SetEnabled(false);
    go.SetActive(true);
    tw.Step();
    // Awake depends on the object being active and not on the component being enabled; OnEnable,
    // Start and Update wait until it is.
    EXPECT_THAT(j.entries, ElementsAre("a.Awake"));
    r.SetEnabled(true);
    tw.Step();
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update"));
}

TEST(Lifecycle, DestroyDuringUpdateTakesEffectAtEndOfFrameChildrenFirst) {
    TestWorld tw;
    JournalScope j;
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    Recorder& killer = AddRecorder(parent, "p");
    AddRecorder(child, "c");
    Ref<GameObject> childRef(&child);
    tw.Step();
    j.entries.clear();

    // Destroying the parent from its own Update marks the whole subtree at once, but removal waits
    // for the end of the frame, so the running callback can finish on a live object.
    killer.onUpdate = [&](Recorder&) { Destroy(parent); };
    tw.Step();
    // The child was already marked when its turn came, so it got no Update.
    EXPECT_THAT(j.entries, ElementsAre("p.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(childRef);
}

TEST(Lifecycle, ActivatingInsideAwakeWakesTheOtherObjectAtOnce) {
    TestWorld tw;
    JournalScope j;
    GameObject& other = GameObject::Create("o");
    other.SetActive(false);
    AddRecorder(other, "o");
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    Recorder& a = AddRecorder(go, "a");
    // The hook runs inside a's Awake, so o goes through Awake and OnEnable completely before a
    // gets its own OnEnable.
    a.onAwake = [&](Recorder&) { other.SetActive(true); };
    go.SetActive(true);
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "o.Awake", "o.OnEnable", "a.OnEnable"));
}

TEST(Lifecycle, ComponentEnabledDuringUpdateJoinsNextFrame) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    Recorder& first = AddRecorder(go, "first");
    Recorder& late = AddRecorder(go, "late");
    late.SetEnabled(false);
    tw.Step();
    j.entries.clear();
    first.onUpdate = [&](Recorder&) { late.SetEnabled(true); };
    tw.Step();
    // OnEnable comes at once, in the middle of the pass, but the newcomer gets neither Start nor
    // Update in this frame.
    EXPECT_THAT(j.entries, ElementsAre("first.Update", "late.OnEnable"));
    first.onUpdate = nullptr;
    j.entries.clear();
    tw.Step();
    // Pending Starts run before the update pass, so late.Start comes ahead of first.Update
    // although first is the earlier component.
    EXPECT_THAT(j.entries, ElementsAre("late.Start", "first.Update", "late.Update"));
}

TEST(Lifecycle, StartedComponentReEnabledDuringUpdateJoinsNextFrame) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    Recorder& first = AddRecorder(go, "first");
    Recorder& late = AddRecorder(go, "late");
    tw.Step();
    j.entries.clear();
    // Switching off and on within one callback counts as a fresh enable, so late loses its Update
    // in this frame even though it was due one.
    first.onUpdate = [&](Recorder&) {
        late.SetEnabled(false);
        late.SetEnabled(true);
    };
    tw.Step();
    EXPECT_THAT(j.entries, ElementsAre("first.Update", "late.OnDisable", "late.OnEnable"));
    first.onUpdate = nullptr;
    j.entries.clear();
    tw.Step();
    // Start is not repeated: the component had already started before it was switched.
    EXPECT_THAT(j.entries, ElementsAre("first.Update", "late.Update"));
}

TEST(Lifecycle, DisabledDuringPassGetsNoFurtherCallback) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    Recorder& first = AddRecorder(go, "first");
    Recorder& second = AddRecorder(go, "second");
    tw.Step();
    j.entries.clear();
    // Both recorders share the object, so first also disables itself while its own Update is
    // running.
    first.onUpdate = [&](Recorder&) { second.gameObject().SetActive(false); };
    tw.Step();
    // second was still waiting for its turn in this pass and must be skipped once it is disabled.
    EXPECT_THAT(j.entries, ElementsAre("first.Update", "first.OnDisable", "second.OnDisable"));
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    TestWorld tw;
    LogCapture log;
    JournalScope j;
    GameObject& go = GameObject::Create("thrower");
    Recorder& bad = AddRecorder(go, "bad");
    AddRecorder(go, "good");
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    tw.Step();
    // The component after the failing one still gets its Update in the same frame.
    EXPECT_THAT(j.entries, testing::Contains("good.Update"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], testing::HasSubstr("boom"));
}

TEST(Lifecycle, DestroyedComponentAloneLeavesItsObject) {
    TestWorld tw;
    JournalScope j;
    GameObject& go = GameObject::Create("a");
    Recorder& r = AddRecorder(go, "a");
    Ref<Recorder> ref(&r);
    tw.Step();
    // Destroys the component and not its object, which must survive and merely stop finding it.
    Destroy(r);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // Two steps but a single Update: a component marked for destruction is passed over in the
    // following frame and removed at its end.
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"));
}

TEST(Lifecycle, ApplicationPauseReachesLiveBehaviours) {
    TestWorld tw;
    JournalScope j;
    AddRecorder(GameObject::Create("on"), "on");
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    AddRecorder(off, "off");
    // Drops the Awake and OnEnable entries of the active recorder, so that just the pause messages
    // remain to compare.
    j.entries.clear();
    tw.engine().SetApplicationPaused(true);
    tw.engine().SetApplicationPaused(false);
    // The recorder on the inactive object hears neither message.
    EXPECT_THAT(j.entries, ElementsAre("on.Pause", "on.Resume"));
}

TEST(Lifecycle, FindObjectsOfTypeRespectsActivityInSceneOrder) {
    TestWorld tw;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    GameObject& c = GameObject::Create("c", &a.transform());
    Recorder& ra = AddRecorder(a, "a");
    Recorder& rb = AddRecorder(b, "b");
    Recorder& rc = AddRecorder(c, "c");
    rb.SetEnabled(false);
    c.SetActive(false);
    // By default both a disabled component and one on an inactive object are left out, which
    // leaves the first alone.
    EXPECT_THAT(FindObjectsOfType<Recorder>(), ElementsAre(&ra));
    // Scene order goes through a parent's children before its next sibling: a, then its child c,
    // then b, although b was created before c.
    EXPECT_THAT(FindObjectsOfType<Recorder>(true), ElementsAre(&ra, &rc, &rb));
}

TEST(Lifecycle, ReparentingUnderInactiveParentDeactivates) {
    TestWorld tw;
    JournalScope j;
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& go = GameObject::Create("a");
    AddRecorder(go, "a");
    j.entries.clear();
    // Moving under an inactive parent disables the object immediately, without waiting for a step
    // and without any change to its own active flag by the test.
    go.transform().SetParent(&off.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_THAT(j.entries, ElementsAre("a.OnDisable"));
}

TEST(Lifecycle, WorldPoseSurvivesReparenting) {
    TestWorld tw;
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c");
    child.transform().SetPosition({10, 0, 5});
    // Keeps the world position, so the local one must absorb the parent's turn and scale: the
    // world offset (0, 0, 5) becomes (-2.5, 0, 0) locally.
    child.transform().SetParent(&parent.transform());
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Rotating the parent 90 degrees about Y turns +Z into +X.
    const glm::vec3 f = parent.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // Euler angles must survive the trip through a quaternion, with Y coming back as 200 and not
    // as the equivalent -160.
    const glm::vec3 e = QuatToEuler(EulerToQuat({30, 200, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

}  // namespace
