/*
 * Tests the markers that lead a player to a place: a bobbing arrow with a label, a strip on the
 * ground and a pointer on the UI canvas. Requests for the first two pass through one facade, whose
 * flags decide which of them takes the new target. Positions are chosen so that the expected
 * lengths and offsets can be worked out by hand. Cases with no usable direction, a destroyed
 * target or a target near the screen's edge are included.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "shell/attention/AttentionPointer.h"
#include "shell/attention/UI_AttentionPointer.h"
#include "shell/attention/WorldSpaceAttentionPath.h"
#include "shell/attention/WorldSpaceAttentionPointer.h"
#include "tests/support/TestWorld.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], 1e-4f) << "axis " << a;
}

// The arrow (with its label) and the ground path from a source, behind the facade.
class AttentionPointerTest : public testing::Test {
protected:
    AttentionPointerTest() {
        engine::RegisterRenderTypes();
        auto& arrowRoot = engine::GameObject::Create("Arrow");
        engine::GameObject& animated = engine::GameObject::Create("Animated");
        // Parented before the label on purpose: ArrowShown and the bobbing test find this object
        // as the arrow's first child.
        animated.transform().SetParent(&arrowRoot.transform());
        engine::GameObject& label = engine::GameObject::Create("Label");
        label.transform().SetParent(&arrowRoot.transform());
        text = &label.AddComponent<engine::Text>();
        arrow = &arrowRoot.AddComponent<WorldSpaceAttentionPointer>();
        arrow->Setup(&animated.transform(), text);

        source = &engine::GameObject::Create("Player").transform();
        // Five units up, so that a path taking its height from the source would be noticed: the
        // strip is expected at 0.01.
        source->SetPosition({0, 5, 0});
        engine::GameObject& pathRoot = engine::GameObject::Create("Path");
        strip = &engine::GameObject::Create("Strip").transform();
        engine::GameObject& mesh = engine::GameObject::Create("Mesh");
        mesh.transform().SetParent(strip);
        // Unequal x and z scales make the texture factor x * x / z = 2 * 2 / 1 = 4, which an
        // identity scale would hide as 1.
        mesh.transform().SetLocalScale({2, 1, 1});
        mesh.AddComponent<engine::MeshFilter>();
        renderer = &mesh.AddComponent<engine::MeshRenderer>();
        material.SetShader("Unlit");
        renderer->SetSharedMaterials({&material});
        path = &pathRoot.AddComponent<WorldSpaceAttentionPath>();
        path->Setup(source, strip, &mesh.transform(), renderer);
        strip->gameObject().SetActive(false);

        pointer = &engine::GameObject::Create("Pointers").AddComponent<AttentionPointer>();
        pointer->Setup(arrow, path);
        tw.Step();
    }
    engine::Transform& Target(glm::vec3 position) {
        engine::Transform& t = engine::GameObject::Create("Target").transform();
        t.SetPosition(position);
        return t;
    }
    static AttentionPointerSettings Request(engine::Transform& target, AttentionPointerSettings::PointerFlags flags,
                                            std::string label = {}) {
        AttentionPointerSettings s;
        s.TargetTransform.Reset(&target);
        s.Pointer = flags;
        // Two units above the target: the resting height of the animated child, from which it
        // bobs.
        s.PointerOffset = {0, 2, 0};
        s.Text = std::move(label);
        s.Follow = true;
        return s;
    }
    // Looks at the animated child, not at the arrow's root, because it is the child that gets
    // hidden.
    bool ArrowShown() const { return arrow->gameObject().transform().children()[0]->gameObject().activeSelf(); }
    float PathScale() { return renderer->material()->GetFloat(WorldSpaceAttentionPath::_materialScalePropId); }

    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    engine::Material material;
    engine::Text* text = nullptr;
    WorldSpaceAttentionPointer* arrow = nullptr;
    engine::Transform* source = nullptr;
    engine::Transform* strip = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    WorldSpaceAttentionPath* path = nullptr;
    AttentionPointer* pointer = nullptr;
};

TEST_F(AttentionPointerTest, ARequestForOnePointerLeavesTheOtherAsItWasAndClearingHidesBoth) {
    engine::Transform& house = Target({0, 0, 10});
    engine::Transform& tree = Target({4, 0, 0});
    AttentionPointer::SetTarget(Request(house, AttentionPointerSettings::PointerFlags::Both, "Build"));
    tw.Step();
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(strip->gameObject().activeSelf());

    // Only the arrow is named, so the path has to keep its old target: its length is still 10, the
    // distance to the house, where the tree would give 4.
    AttentionPointer::SetTarget(Request(tree, AttentionPointerSettings::PointerFlags::Arrow));
    tw.Step();
    EXPECT_EQ(arrow->target(), &tree);
    EXPECT_TRUE(path->HasTarget());
    EXPECT_NEAR(strip->localScale().z, 10, 1e-4f) << "the path still leads to the house";

    // Hiding takes effect inside the call; no step runs before the checks.
    AttentionPointer::ClearTarget();
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_FALSE(strip->gameObject().activeSelf());
    EXPECT_FALSE(path->HasTarget());
}

TEST_F(AttentionPointerTest, TheArrowBobsOverItsTargetFollowsItAndShowsItsLabelOnlyWhenGiven) {
    engine::Transform& house = Target({3, 0, 3});
    AttentionPointer::SetTarget(Request(house, AttentionPointerSettings::PointerFlags::Arrow, "Build"));
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text(), "Build");
    ExpectNear(arrow->transform().position(), {3, 0, 3});
    engine::Transform& animated = *arrow->transform().children()[0];
    // Half a second lifts the child from 2 to 3, the other half brings it back to 2: one unit of
    // travel over a period of 1 second.
    tw.StepSeconds(0.5, 0.125f);
    ExpectNear(animated.localPosition(), {0, 3, 0});
    tw.StepSeconds(0.5, 0.125f);
    ExpectNear(animated.localPosition(), {0, 2, 0});

    // The root follows the target while the bobbing stays in the child's local position, so the
    // two movements do not disturb each other.
    house.SetPosition({-2, 0, 6});
    tw.Step();
    ExpectNear(arrow->transform().position(), {-2, 0, 6});

    AttentionPointer::SetTarget(Request(house, AttentionPointerSettings::PointerFlags::Arrow));
    EXPECT_FALSE(text->gameObject().activeSelf()) << "an empty text hides the label";
}

TEST_F(AttentionPointerTest, ThePathLiesOnTheGroundBetweenItsEndsAndDrawsNothingWhenTheyMeet) {
    // The ends are at heights 5 and 3. Only the flat distance counts, giving a length of 10, a
    // level forward direction and a start at the source's x and z.
    engine::Transform& house = Target({0, 3, 10});
    path->SetTarget(&house);
    tw.Step();
    ExpectNear(strip->position(), {0, 0.01f, 0});
    EXPECT_NEAR(strip->localScale().z, 10, 1e-4f);
    ExpectNear(strip->forward(), {0, 0, 1});
    EXPECT_NEAR(PathScale(), 10 * 4, 1e-3f) << "length x mesh x^2/z keeps the texture's density";

    // Directly below the target the flat length is 0 and there is no direction to face. The strip
    // must stop drawing, and neither its rotation nor the material scale may turn into NaN, which
    // would spoil later frames.
    source->SetPosition({0, 0, 10});  // the player stands on the target
    tw.Step();
    EXPECT_FALSE(renderer->enabled());
    for (int a = 0; a < 4; ++a) EXPECT_FALSE(std::isnan(strip->rotation()[a]));
    EXPECT_FALSE(std::isnan(PathScale()));

    // Moving 5 units away along x must bring the drawing back, so the hidden state above is not
    // final.
    source->SetPosition({5, 0, 10});
    tw.Step();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(strip->localScale().z, 5, 1e-4f);

    engine::Destroy(house.gameObject());
    tw.Step(2);
    EXPECT_FALSE(strip->gameObject().activeSelf()) << "a destroyed destination takes the path with it";
}

TEST(UI_AttentionPointerTest, SitsBesideItsTargetByItsSizeAndStaysOnScreen) {
    testing_support::TestWorld tw;
    // The screen size is shared state outside the test world. It is reset here and again at the
    // end, so no size leaks in from or out to other tests.
    engine::Screen::Reset();
    engine::Screen::SetSize(800, 600);
    auto& button = engine::GameObject::Create("Button").AddComponent<engine::RectTransform>();
    button.SetSizeDelta({100, 50});
    button.transform().SetPosition({400, 300, 0});
    engine::GameObject& pointerObject = engine::GameObject::Create("Hand");
    pointerObject.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
    // Starts hidden, so its being active after SetTarget can only come from that call.
    pointerObject.SetActive(false);
    auto& pointer = engine::GameObject::Create("UI Pointer").AddComponent<UI_AttentionPointer>();
    pointer.Setup(&pointerObject);

    UI_AttentionPointerSettings settings;
    settings.TargetTransform.Reset(&button);
    // The offset is measured in the target's own size: 400 + 0.5 * 100 = 450 and 300 + 1 * 50 =
    // 350.
    settings.PointerOffset = {0.5f, 1};
    UI_AttentionPointer::SetTarget(settings);
    EXPECT_TRUE(pointerObject.activeSelf());
    ExpectNear(pointerObject.transform().position(), {450, 350, 0});

    // Unclamped, the pointer would go to 840, 640. It is held back by half its own 40 unit size,
    // at 800 - 20 = 780 and 600 - 20 = 580, so the whole of it stays visible.
    button.transform().SetPosition({790, 590, 0});  // the list scrolled the button to the corner
    tw.Step();
    ExpectNear(pointerObject.transform().position(), {780, 580, 0});

    UI_AttentionPointer::ClearTarget();
    EXPECT_FALSE(pointerObject.activeSelf());
    EXPECT_FALSE(pointer.HasTarget());
    engine::Screen::Reset();
}

}  // namespace
