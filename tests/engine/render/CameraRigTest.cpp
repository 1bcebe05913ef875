/*
 * Checks how virtual cameras take over the main camera: which one wins, how a blend moves the view
 * between two, and how following and aiming place it. The fixture tests change cameras and then
 * step the world, because the brain acts on changes in a step and not when a setter is called. The
 * result is read off the main camera, and switches are recorded through the brain's event. The
 * last test loads the same components from a scene file.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Screen.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Eight of these make a second, so a 2 s blend ends 16 steps after the step that starts it; that
// first step still shows the old pose.
constexpr float kDt = 0.125f;  // exact in binary: blend times land on whole frames

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], tolerance) << "axis " << a;
}

// A main camera with a brain (cuts unless a test sets a blend) in a world stepped by hand.
struct RigTest : testing::Test {
    TestWorld tw;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::string> changes;  // "incoming<-outgoing"

    RigTest() {
        RegisterRenderTypes();
        RegisterCameraRigTypes();
        Screen::Reset();
        Screen::SetSize(800, 600);
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        camera = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
        // With a cut, the winner's pose is on the main camera after the same step, so the follow
        // and aim tests need no wait.
        brain->SetDefaultBlend({BlendStyle::Cut, 0});
        // Either side may be null: the outgoing one for the first camera, the incoming one when
        // none is left. The outgoing name is read during the call, so a destroyed camera must
        // still be readable then, as "none<-A" needs.
        brain->activeCameraChanged.Subscribe([this](VirtualCamera* in, VirtualCamera* out) {
            changes.push_back(Name(in) + "<-" + Name(out));
        });
    }
    ~RigTest() override { Screen::Reset(); }

    static std::string Name(VirtualCamera* v) { return v ? v->gameObject().name() : "none"; }

    VirtualCamera& Vcam(const std::string& name, int priority, glm::vec3 position = {}, float fov = 60) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        auto& v = go.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.SetFieldOfView(fov);
        return v;
    }
    Transform& Target(glm::vec3 position) {
        GameObject& go = GameObject::Create("Target");
        go.transform().SetPosition(position);
        return go.transform();
    }
    void Step(int frames = 1) { tw.Step(frames, kDt); }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }
};

// Walks one rig through six rounds of changes. Five switch cameras; the round that raises A's
// priority keeps A live, which is why the final list has five entries.
TEST_F(RigTest, HighestPriorityWinsTiesGoToTheLatestActivatedAndDeactivatingFallsBack) {
    VirtualCamera& a = Vcam("A", 10, {1, 0, 0});
    VirtualCamera& b = Vcam("B", 20, {2, 0, 0});
    VirtualCamera& c = Vcam("C", 20, {3, 0, 0});
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c) << "C came after B at the same priority";
    ExpectNear(CameraPosition(), {3, 0, 0});

    // Off and on with no step between: the brain sees no frame without B, yet the new activation
    // puts B ahead of C at their shared priority of 20.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b) << "activated again, B is the latest";

    b.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    c.SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    ExpectNear(CameraPosition(), {1, 0, 0});

    // C comes back at 20 and would beat A at 10, so A's 30 has to count in this same step for A to
    // stay live.
    c.SetEnabled(true);
    a.SetPriority(30);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a) << "a raised priority counts at once";

    // The live camera destroyed with nothing else left: it leaves at once, the view stays where it was.
    c.SetEnabled(false);
    Destroy(a.gameObject());
    Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {1, 0, 0});
    EXPECT_THAT(changes, testing::ElementsAre("C<-none", "B<-C", "C<-B", "A<-C", "none<-A"));
}

TEST_F(RigTest, BlendEasesInAndOutAndReachesTheEndPoseAtItsDuration) {
    brain->SetDefaultBlend({BlendStyle::EaseInOut, 2});
    VirtualCamera& a = Vcam("A", 10, {0, 0, 0}, 40);
    a.SetAimMode(AimMode::None);
    Step();
    EXPECT_FALSE(brain->IsBlending()) << "the first camera cuts in";
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);

    VirtualCamera& b = Vcam("B", 20, {10, 0, 0}, 60);
    b.transform().SetEulerAngles({0, 90, 0});
    Step();
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_TRUE(brain->IsLive(a));
    ExpectNear(CameraPosition(), {0, 0, 0});  // the blend starts from where the view was

    Step(4);  // a quarter: 3t² - 2t³ = 0.15625, slower than linear
    // The 10 units between the cameras times 0.15625; a linear blend would be at 2.5 here.
    EXPECT_NEAR(CameraPosition().x, 1.5625f, 1e-4f);
    Step(4);  // midway
    EXPECT_NEAR(CameraPosition().x, 5, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView(), 50, 1e-3f);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 45, 1e-2f);
    Step(7);
    EXPECT_TRUE(brain->IsBlending());
    Step();  // 2 s after the change
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(brain->IsLive(a));
    ExpectNear(CameraPosition(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(RigTest, CustomBlendsMatchThePairThenWildcardsAndAZeroTimeCuts) {
    brain->SetDefaultBlend({BlendStyle::EaseInOut, 2});
    // An empty name matches any camera. The exact A to B entry stands behind both wildcards that
    // also fit the pair, so the test shows that the closer match wins, not the first one listed.
    brain->SetCustomBlends({{"", "B", {BlendStyle::Linear, 3}},
                            {"A", "", {BlendStyle::EaseIn, 4}},
                            {"A", "B", {BlendStyle::Linear, 1}},
                            {"B", "C", {BlendStyle::Cut, 5}},
                            {"C", "A", {BlendStyle::Linear, 0}}});
    VirtualCamera& a = Vcam("A", 10, {0, 0, 0});
    VirtualCamera& b = Vcam("B", 10, {8, 0, 0});
    VirtualCamera& c = Vcam("C", 10, {0, 0, 8});
    struct Case {
        const VirtualCamera* from;
        const VirtualCamera* to;
        BlendStyle style;
        float time;
    };
    // C to B and "no camera" to B take the entry with the empty "from", A to C the one with the
    // empty "to". B to A fits no entry and gets the default.
    const Case cases[] = {{&a, &b, BlendStyle::Linear, 1},    {&c, &b, BlendStyle::Linear, 3},
                          {nullptr, &b, BlendStyle::Linear, 3}, {&a, &c, BlendStyle::EaseIn, 4},
                          {&b, &a, BlendStyle::EaseInOut, 2}};
    for (const Case& k : cases) {
        const BlendDefinition d = brain->BlendBetween(k.from, *k.to);
        EXPECT_EQ(d.style, k.style) << Name(const_cast<VirtualCamera*>(k.from)) << " to " << k.to->gameObject().name();
        EXPECT_EQ(d.time, k.time);
    }

    // In play: A to B is the 1 s linear pair blend, B to C and C to A cut.
    a.SetPriority(20);
    Step();
    a.SetPriority(0);
    b.SetPriority(20);
    Step();
    // The step before starts the blend; four more make 0.5 s of 1 s, half of the 8 units.
    Step(4);
    EXPECT_NEAR(CameraPosition().x, 4, 1e-4f);
    Step(4);
    EXPECT_FALSE(brain->IsBlending());
    // Two ways to cut: B to C has the Cut style, whose 5 s does not matter, and C to A below is
    // Linear with a time of 0.
    c.SetPriority(30);
    Step();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 8});
    a.SetPriority(40);
    Step();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
}

TEST_F(RigTest, SwitchingBackMidBlendIsQuickerAndAnInterruptedBlendLeavesFromThePoseShown) {
    brain->SetDefaultBlend({BlendStyle::Linear, 2});
    VirtualCamera& gameplay = Vcam("Gameplay", 10, {0, 0, 0});
    VirtualCamera& focus1 = Vcam("Focus 1", 20, {16, 0, 0});
    VirtualCamera& focus2 = Vcam("Focus 2", 20, {0, 0, 16});
    focus1.gameObject().SetActive(false);
    focus2.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &gameplay);

    focus1.gameObject().SetActive(true);
    Step(9);
    EXPECT_NEAR(CameraPosition().x, 8, 1e-4f);
    focus1.gameObject().SetActive(false);
    Step();
    ASSERT_TRUE(brain->IsBlending());
    // A fresh 2 s blend from x = 8 would still show 6 after these four steps; the shortened one is
    // half done and shows 4.
    Step(4);  // the way back takes 1 s, as far as the blend had gone
    EXPECT_NEAR(CameraPosition().x, 4, 1e-4f);
    Step(4);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});

    // Two focus cameras taking turns: the one going off is deactivated in the
    // same frame the other comes on, halfway through the first blend.
    focus1.gameObject().SetActive(true);
    Step(9);
    // Both changes fall into one step, so the brain goes straight from Focus 1 to Focus 2 instead
    // of turning back to Gameplay. The new blend runs its full 2 s and starts from the pose shown,
    // not from a camera, so Focus 1 is no longer live.
    focus2.gameObject().SetActive(true);
    focus1.gameObject().SetActive(false);
    Step();
    ExpectNear(CameraPosition(), {8, 0, 0});  // no jump
    EXPECT_FALSE(brain->IsLive(focus1));
    Step(8);
    ExpectNear(CameraPosition(), {4, 0, 8});
    Step(8);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 16});

    // The camera a blend leaves, stopped and restarted somewhere else, does not drag the blend along.
    focus2.gameObject().SetActive(false);
    Step(17);
    focus1.gameObject().SetActive(true);
    Step(5);
    EXPECT_NEAR(CameraPosition().x, 4, 1e-4f);
    // Gameplay restarts at priority 10 and cannot take over from Focus 1, so only the start of the
    // blend is at stake. Frame 5 of 16 gives x = 5. Were the start still read from Gameplay, z
    // would be -40 * 11/16 = -27.5.
    gameplay.gameObject().SetActive(false);
    gameplay.transform().SetPosition({0, 0, -40});
    gameplay.gameObject().SetActive(true);
    Step();
    ExpectNear(CameraPosition(), {5, 0, 0});
}

TEST_F(RigTest, FollowConvergesOnTargetPlusOffsetWithFrameRateIndependentDamping) {
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        Transform& target = Target({0, 0, 0});
        VirtualCamera& v = Vcam("Follow", 100 + static_cast<int>(fps));
        v.SetFollow(&target);
        v.SetFollowOffset({0, 10, -10});
        v.SetDamping({1, 1, 1});
        v.SetAimMode(AimMode::None);
        // Steps at the rate under test instead of kDt: equal results at all three rates show that
        // damping works on elapsed time, not on frames.
        tw.Step(1, 1 / fps);
        ExpectNear(CameraPosition(), {0, 10, -10});  // a camera just enabled jumps onto its target

        target.SetPosition({10, 0, 0});
        tw.StepSeconds(1.0, 1 / fps);  // damping is the time to close 99% of a gap
        // One second leaves 1% of the gap of 10, hence 9.9. After three seconds 0.01³ of it is
        // left, far below the tolerance.
        EXPECT_NEAR(CameraPosition().x, 9.9f, 2e-3f);
        tw.StepSeconds(2.0, 1 / fps);
        ExpectNear(CameraPosition(), {10, 10, -10}, 1e-3f);
        // Removed and stepped once, so the next rate starts with no live camera and makes its own
        // first jump.
        Destroy(v.gameObject());
        Destroy(target.gameObject());
        tw.Step(1, 1 / fps);
    }
}

// The offset is not set here, so the expected values rest on a default of (0, 10, -10). World adds
// it unturned. With the target's yaw, 10 behind it means 10 toward -X, giving (-5, 10, 5) with the
// height kept. TargetLocal tilts the offset by the pitch as well.
TEST_F(RigTest, FollowOffsetIsReadInTheBindingsAxes) {
    struct Case {
        FollowBinding binding;
        glm::vec3 expected;
    };
    // Target at (5, 0, 5), turned 90° right and pitched 30° down.
    const Case cases[] = {{FollowBinding::World, {5, 10, -5}},
                          {FollowBinding::TargetYaw, {-5, 10, 5}},
                          {FollowBinding::TargetLocal, glm::vec3(5, 0, 5) + EulerToQuat({30, 90, 0}) * glm::vec3(0, 10, -10)}};
    int priority = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.binding));
        Transform& target = Target({5, 0, 5});
        target.SetEulerAngles({30, 90, 0});
        // The earlier cameras stay in the world, so each new one needs a higher priority to be the
        // one shown.
        VirtualCamera& v = Vcam("Follow", ++priority);
        v.SetFollow(&target);
        v.SetBindingMode(c.binding);
        v.SetDamping({0, 0, 0});
        Step(2);  // a jump onto the target, then one damped (rigid) step
        ExpectNear(CameraPosition(), c.expected);
    }
}

TEST_F(RigTest, LookAtAimsAtTheTargetPlusItsAimOffset) {
    Transform& target = Target({3, 0, 2});
    target.SetEulerAngles({0, 90, 0});
    VirtualCamera& v = Vcam("Aim", 10, {0, 10, -10});
    v.SetLookAt(&target);
    v.SetAimOffset({0, 1, 1});  // in the target's axes: one up, one along its forward (+X)
    Step();
    // The aim point is (3, 0, 2) plus one along +X and one up: (4, 1, 2). An offset read in world
    // axes would give (3, 1, 3) and fail.
    const glm::vec3 expected = glm::normalize(glm::vec3(4, 1, 2) - glm::vec3(0, 10, -10));
    ExpectNear(camera->transform().forward(), expected);
    ExpectNear(v.transform().forward(), expected);

    target.SetPosition({-6, 0, 0});
    Step();
    ExpectNear(camera->transform().forward(), glm::normalize(glm::vec3(-5, 1, 0) - glm::vec3(0, 10, -10)));
}

TEST_F(RigTest, FrameAimTurnsOnlyOnceTheTargetLeavesTheDeadZone) {
    Transform& target = Target({0, 0, 10});
    VirtualCamera& v = Vcam("Frame", 10, {0, 0, 0});
    v.SetAimMode(AimMode::Frame);
    v.SetLookAt(&target);
    v.SetDeadZone({0.5f, 0.5f});
    v.SetAimDamping({0.25f, 0.25f});
    Step();
    ExpectNear(camera->transform().forward(), {0, 0, 1});

    target.SetPosition({2, 0, 10});  // about 11° right, inside the zone
    Step(8);
    ExpectNear(camera->transform().forward(), {0, 0, 1});

    target.SetPosition({10, 0, 10});  // 45° right: turns until the target sits on the zone's edge
    Step(24);
    // Angle from the middle of the view to the zone's edge. The 60° lens sees tan 30° up from the
    // middle, the 4:3 screen widens that and the 0.5 zone halves it: atan(0.385) is about 21°, so
    // the camera stops near 24° instead of 45°.
    const float edge = std::atan(0.5f * (800.0f / 600.0f) * std::tan(glm::radians(30.0f)));
    const glm::vec3 f = camera->transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(45.0f) - edge, 1e-3f);
    EXPECT_NEAR(f.y, 0, 1e-5f);
}

TEST_F(RigTest, TheLensReachesTheMainCamera) {
    VirtualCamera& v = Vcam("Lens", 10, {}, 35);
    v.SetOrthographicSize(7);
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    v.SetFieldOfView(52);  // what a zoom setting does
    // Sets the whole lens at once, so the zoom of 52 from the line above is read back and passed
    // in; another value here would undo it.
    v.SetLens({v.fieldOfView(), 7, 0.5f, 250});
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 52);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 250);
    EXPECT_EQ(CameraBrain::ForMainCamera(), brain);
    EXPECT_EQ(CameraBrain::ForMainCamera()->ActiveVirtualCamera(), &v);
}

TEST(CameraRigSceneTest, ASceneWiresTheRigAndABrainWithoutACameraWarns) {
    RegisterRenderTypes();
    RegisterCameraRigTypes();
    testing_support::TempContent root{{"scenes/Main.json"}, "camrig"};
    root.Write("scenes/Main.json", R"({"objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"_fieldOfView": 50}},
            {"type": "CameraBrain", "fields": {"_defaultBlend": {"style": 4, "time": 1.5},
                "_customBlends": [{"from": "", "to": "CM Gameplay", "blend": {"style": 0, "time": 0}}]}}]},
        {"id": "player", "name": "Player", "position": [2, 0, 3]},
        {"id": "cm", "name": "CM Gameplay", "components": [
            {"type": "VirtualCamera", "fields": {"_priority": 10, "_follow": {"ref": "player"},
                "_lookAt": {"ref": "player"}, "_lens": {"fieldOfView": 45}, "_followOffset": [0, 12, -13],
                "_aimOffset": [0, 1, 0]}}]},
        {"id": "loner", "name": "Loner", "components": [{"type": "CameraBrain"}]}
    ]})");
    // Declared outside the block so it outlives the world, and warnings from loading can still be
    // searched at the end.
    LogCapture log;
    {
        TestWorld tw(root);
        // Loaded the way levels are, so the rig's first camera wakes inside the frame's scene step.
        auto load = tw.scenes().LoadSceneAsync(0);
        // Bounded, so a load that does not finish fails the assertion after ten steps instead of
        // hanging the run.
        for (int i = 0; i < 10 && !load->isDone(); ++i) tw.Step();
        ASSERT_TRUE(load->isDone());
        tw.Step();
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        auto* brain = camera->GetComponent<CameraBrain>();
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(brain->defaultBlend().style, BlendStyle::Linear);
        EXPECT_FLOAT_EQ(brain->defaultBlend().time, 1.5f);
        ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name(), "CM Gameplay");
        // Player (2, 0, 3) plus offset (0, 12, -13). The camera is there at once, with no 1.5 s
        // default blend in between, as it is the first one.
        ExpectNear(camera->transform().position(), {2, 12, -10});
        // The aim point is (2, 1, 3), one above the player; minus the camera's position that
        // leaves (0, -11, 13).
        ExpectNear(camera->transform().forward(), glm::normalize(glm::vec3(0, -11, 13)));
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 45);
    }
    EXPECT_TRUE(log.Contains("CameraBrain on 'Loner' has no Camera")) << "warnings: " << log.warnings().size();
}

}  // namespace
