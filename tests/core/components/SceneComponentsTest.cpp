/*
 * Runs small scene components and transform helpers in a simulated world and checks where objects
 * end up, which way they face and whether they are active. Scenes come from JSON or are created by
 * hand, and results are read from transforms or by looking objects up by name. Effects that belong
 * to a frame are checked after a step, those tied to creation or a direct call straight away. A
 * null lookup serves as the check that an object is inactive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/extensions/ComponentExtensions.h"
#include "core/components/LookAtCamera.h"
#include "core/components/MainCamera.h"
#include "core/components/ObjectActivator.h"
#include "core/extensions/TransformExtensions.h"
#include "core/components/TransformIgnoreParentRotation.h"
#include "tests/core/ToolkitFixture.h"

using engine::Json;

namespace {

struct SceneComponents : toolkit_test::ToolkitWorld {};

// Compares each axis with a tolerance of 1e-3, because angles and normalised directions pass
// through float trigonometry.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(SceneComponents, LabelsFaceAwayFromTheMainCamera) {
    Build(Json::parse(R"([
        {"id": "cam", "name": "cam", "position": [0, 10, -10], "components": [{"type": "MainCamera"}]},
        {"id": "label", "name": "label", "position": [0, 0, 0], "components": [{"type": "LookAtCamera"}]}
    ])"));
    tw.Step();
    ExpectNear(MainCamera::Position(), {0, 10, -10});
    const glm::vec3 forward = tw.world().FindGameObject("label")->transform().forward();
    // The line from the camera (0, 10, -10) to the label (0, 0, 0) is (0, -10, 10), so forward
    // points away from the camera, not at it.
    ExpectNear(forward, glm::normalize(glm::vec3(0, -10, 10)));
}

TEST_F(SceneComponents, IgnoredAxesKeepTheirStartingLocalAngles) {
    Build(Json::parse(R"([
        {"id": "parent", "name": "parent", "rotation": [0, 90, 0], "children": [
            {"id": "child", "name": "child", "rotation": [10, 0, 0],
             "components": [{"type": "TransformIgnoreParentRotation", "fields": {"_ignoredRotationAxis": 1}}]}]}
    ])"));
    engine::Transform& parent = tw.world().FindGameObject("parent")->transform();
    engine::Transform& child = tw.world().FindGameObject("child")->transform();
    tw.Step();
    // The parent now turns on both x and y. The child has to follow y to 120 but hold x at its own
    // starting 10 instead of picking up the parent's 30.
    parent.SetEulerAngles({30, 120, 0});
    tw.Step();
    ExpectNear(child.eulerAngles(), {10, 120, 0});
}

TEST_F(SceneComponents, CreationTimeHelpersDetachAndHide) {
    Build(Json::parse(R"([
        {"id": "holder", "name": "holder", "position": [5, 0, 0], "children": [
            {"id": "loose", "name": "loose", "position": [1, 0, 0], "components": [{"type": "OnAwakeDetachFromParent"}]}]},
        {"id": "gizmo", "name": "gizmo"},
        {"id": "hider", "name": "hider", "components": [
            {"type": "DebugObjectsActivator", "fields": {"_debugObjects": [{"ref": "gizmo"}]}}]}
    ])"));
    engine::Transform& loose = tw.world().FindGameObject("loose")->transform();
    EXPECT_EQ(loose.parent(), nullptr);
    // Detaching keeps the world position: 5 from the holder plus the local 1 gives 6.
    ExpectNear(loose.position(), {6, 0, 0});
    EXPECT_EQ(tw.world().FindGameObject("gizmo"), nullptr);  // inactive objects are not found
}

TEST_F(SceneComponents, ObjectActivatorActsNowOrAfterItsDelay) {
    Build(Json::parse(R"([
        {"id": "door", "name": "door", "active": false},
        {"id": "switch", "name": "switch", "components": [
            {"type": "ObjectActivator", "fields": {"_delay": 1.0, "_objects": [{"ref": "door"}]}}]}
    ])"));
    auto& activator = Find<ObjectActivator>("switch");
    tw.Step();
    activator.ActivateDelayed();
    tw.StepSeconds(0.9);
    EXPECT_EQ(tw.world().FindGameObject("door"), nullptr);
    // 0.9 s plus 0.2 s passes the 1.0 s delay, while the check before it falls just short.
    tw.StepSeconds(0.2);
    ASSERT_NE(tw.world().FindGameObject("door"), nullptr);
    activator.DeactivateObjects();
    EXPECT_EQ(tw.world().FindGameObject("door"), nullptr);
}

TEST_F(SceneComponents, DestroyChildrenTakesEveryDirectChild) {
    engine::GameObject& root = engine::GameObject::Create("root");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("child", &root.transform());
    TransformExtensions::DestroyChildren(root.transform());
    tw.Step();
    EXPECT_EQ(root.transform().childCount(), 0u);
}

TEST_F(SceneComponents, SmoothLookAtTurnsLevelByAtMostItsSpeed) {
    engine::GameObject& self = engine::GameObject::Create("self");
    engine::GameObject& target = engine::GameObject::Create("target");
    target.transform().SetPosition({10, 5, 0});  // to the right and above
    auto& component = self.AddComponent<engine::Behaviour>();
    // This step also sets the frame time that the three calls below share, as no further step runs
    // between them.
    tw.Step(1, 0.25f);  // 180 degrees per second over 0.25 s turn 45
    ComponentExtensions::SmoothLookAt(component, target.transform(), 180);
    ExpectNear(self.transform().eulerAngles(), {0, 45, 0});
    // The target's heading is 90, so the second 45 degree turn lands on it exactly and the third
    // call has nothing left to turn. The target's height of 5 must not add any pitch.
    ComponentExtensions::SmoothLookAt(component, target.transform(), 180);
    ExpectNear(self.transform().eulerAngles(), {0, 90, 0});  // snapped, and level
    ComponentExtensions::SmoothLookAt(component, target.transform(), 180);
    ExpectNear(self.transform().eulerAngles(), {0, 90, 0});
}

}  // namespace
