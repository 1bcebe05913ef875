#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

struct RectTransformTest : ui_test::UiFixture {};

TEST_F(RectTransformTest, StretchedAndCornerAnchoredRectsFollowTheScreen) {
    Canvas& canvas = MakeCanvas();
    // 20 px margin all round, and a badge 10 px in from the top-left corner.
    RectTransform& panel = MakeRect("panel", canvas, {0, 0}, {1, 1}, {-40, -40});
    RectTransform& badge = MakeRect("badge", canvas, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {0, 1});
    tw.Step();
    ExpectRect(panel.worldRect(), {20, 20, 960, 1960});
    ExpectRect(badge.worldRect(), {10, 1940, 100, 50});
    EXPECT_EQ(badge.transform().position(), glm::vec3(10, 1990, 0));

    Screen::SetSize(2000, 1000);
    tw.Step();
    ExpectRect(panel.worldRect(), {20, 20, 1960, 960});
    ExpectRect(badge.worldRect(), {10, 940, 100, 50});
    // The Transform follows without anyone asking the rectangle.
    EXPECT_EQ(badge.transform().position(), glm::vec3(10, 990, 0));
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(10, -10));
}

TEST_F(RectTransformTest, ChildRectsNestInsideTheirParentWithPivotAndOffsets) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeBox("box", canvas, {400, 200}, {100, 0});  // 400..800 x 900..1100
    // Right half of the box, inset 10 px on every side.
    RectTransform& half = MakeRect("half", box, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 0});
    half.SetOffsetMin({10, 10});
    half.SetOffsetMax({-10, -10});
    ExpectRect(half.worldRect(), {610, 910, 180, 180});
    EXPECT_EQ(half.sizeDelta(), glm::vec2(-20, -20));
    // Moving the pivot keeps the fields, so the rectangle moves around it.
    half.SetPivot({0, 0});
    ExpectRect(half.worldRect(), {590, 910, 180, 180});
}

TEST_F(RectTransformTest, DirectTransformMovesAreAdoptedAsAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& badge = MakeRect("badge", canvas, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {0, 1});
    tw.Step();
    // A tween or an effect places the object at a screen point through its Transform.
    badge.transform().SetPosition({300, 400, 5});
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(300, -1600));
    EXPECT_EQ(badge.anchoredPosition3D().z, 5);
    tw.Step();
    EXPECT_EQ(badge.transform().position(), glm::vec3(300, 400, 5));
    // ...and from then on it is anchored there, to the top-left corner.
    Screen::SetSize(1000, 1000);
    tw.Step();
    EXPECT_EQ(badge.transform().position(), glm::vec3(300, -600, 5));
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlaceOrFieldsAsAsked) {
    Canvas& canvas = MakeCanvas();
    RectTransform& left = MakeBox("left", canvas, {200, 200}, {-200, 0});
    RectTransform& right = MakeBox("right", canvas, {200, 200}, {200, 0});
    RectTransform& item = MakeBox("item", left, {50, 50}, {10, 20});
    ExpectRect(item.worldRect(), {285, 995, 50, 50});

    item.SetParent(&right.transform(), true);
    ExpectRect(item.worldRect(), {285, 995, 50, 50});
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(-390, 20));

    item.SetAnchoredPosition({10, 20});
    item.SetParent(&left.transform(), false);
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(10, 20));
    ExpectRect(item.worldRect(), {285, 995, 50, 50});
}

TEST_F(RectTransformTest, ScreenPointsMapThroughScaleToLocalPoints) {
    Canvas& canvas = MakeCanvas();
    RectTransform& badge = MakeRect("badge", canvas, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {0, 1});
    badge.transform().SetLocalScale({2, 2, 1});
    glm::vec2 local;
    ASSERT_TRUE(badge.ScreenPointToLocalPoint({30, 1980}, local));
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, -5, 1e-4);
    EXPECT_TRUE(badge.ContainsScreenPoint({160, 1980}));   // only inside because of the scale
    EXPECT_FALSE(badge.ContainsScreenPoint({215, 1980}));
    EXPECT_EQ(badge.LocalPointToScreenPoint({100, -50}), glm::vec2(210, 1890));
    glm::vec3 world;
    ASSERT_TRUE(badge.ScreenPointToWorldPoint({30, 1980}, world));
    EXPECT_NEAR(world.x, 30, 1e-4);
    EXPECT_NEAR(world.y, 1980, 1e-4);
    // Turned edge-on, no screen point lands on it.
    badge.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(badge.ScreenPointToLocalPoint({30, 1980}, local));
}

TEST_F(RectTransformTest, ScalerSizesTheCanvasFromTheReferenceResolution) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        glm::ivec2 screen;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {
        {M::MatchWidthOrHeight, 0, {500, 1000}, 0.5f},
        {M::MatchWidthOrHeight, 0, {2000, 1000}, 2.0f},
        {M::MatchWidthOrHeight, 1, {2000, 1000}, 0.5f},
        {M::MatchWidthOrHeight, 0.5f, {2000, 1000}, 1.0f},  // blended in log space
        {M::Expand, 0, {2000, 1000}, 0.5f},
        {M::Shrink, 0, {2000, 1000}, 2.0f},
    };
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1000, 2000});
    RectTransform& badge = MakeRect("badge", canvas, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " match " << c.match);
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        Screen::SetSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5);
        const Rect canvasRect = canvas.rectTransform()->rect();
        EXPECT_NEAR(canvasRect.width, c.screen.x / c.factor, 1e-2);
        // The badge keeps its canvas-unit size and margin, in screen pixels scaled.
        ExpectRect(badge.worldRect(), {10 * c.factor, c.screen.y - 60 * c.factor, 100 * c.factor, 50 * c.factor});
    }
}

// Layout looks each canvas's root up once a pass; the next pass must see
// canvases above it switched, a move out from under them and a canvas removed.
// Driven to the screen while a root, the canvas's own rectangle comes back
// each time it is nested again, and so do its Transform's rotation and scale.
TEST_F(RectTransformTest, NestedCanvasesFollowWhatIsAboveThemFromFrameToFrame) {
    Canvas& outer = MakeCanvas("outer");
    auto& scaler = outer.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({500, 1000});  // a factor of 2 on the 1000 x 2000 screen
    GameObject& holder = GameObject::Create("holder", &outer.transform());
    RectTransform& innerRect = MakeBox("inner", holder.AddComponent<RectTransform>(), {300, 200});
    // Turned a quarter and drawn at half size while nested; a root is upright at its scale factor.
    innerRect.transform().SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    innerRect.transform().SetLocalScale({0.5f, 0.5f, 1});
    const glm::quat quarterTurn = innerRect.transform().localRotation();  // as the Transform keeps it
    Canvas& inner = innerRect.gameObject().AddComponent<Canvas>();
    // Placed by the layout pass: at the inner rectangle's upper right corner.
    RectTransform& corner = MakeRect("corner", innerRect, {1, 1}, {1, 1}, {10, 10}, {0, 0});
    tw.Step();
    auto expectNested = [&](bool nested) {
        EXPECT_EQ(inner.isRootCanvas(), !nested);
        EXPECT_EQ(inner.rootCanvas(), nested ? &outer : &inner);
        EXPECT_FLOAT_EQ(inner.scaleFactor(), nested ? 2.0f : 1.0f);
        // A root canvas covers the screen; nested again, it is its own 300 x 200
        // in the middle of the holder, drawn at the outer canvas's scale.
        const Rect r = innerRect.rect();
        const Transform& t = innerRect.transform();
        if (nested) {
            EXPECT_EQ(glm::vec2(r.width, r.height), glm::vec2(300, 200));
            ExpectRect(innerRect.worldRect(), {400, 850, 200, 300});
            EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(150, 100));
            EXPECT_EQ(t.localRotation(), quarterTurn);
            EXPECT_EQ(t.localScale(), glm::vec3(0.5f, 0.5f, 1));
        } else {
            EXPECT_EQ(glm::vec2(r.width, r.height), glm::vec2(1000, 2000));
            EXPECT_EQ(t.rotation(), glm::quat(1, 0, 0, 0));
            EXPECT_EQ(t.localScale(), glm::vec3(1));
        }
    };
    {
        SCOPED_TRACE("under the outer canvas");
        expectNested(true);
    }
    outer.SetEnabled(false);
    tw.Step();
    {
        SCOPED_TRACE("outer canvas disabled");
        expectNested(false);
    }
    outer.SetEnabled(true);
    tw.Step();
    {
        SCOPED_TRACE("outer canvas enabled again");
        expectNested(true);
    }
    // Moving an object above the inner canvas changes its root too.
    holder.transform().SetParent(nullptr);
    tw.Step();
    {
        SCOPED_TRACE("its holder moved out");
        expectNested(false);
        // Laid out as a root of its own: it follows the screen.
        Screen::SetSize(800, 600);
        tw.Step();
        EXPECT_EQ(glm::vec2(corner.transform().localPosition()), glm::vec2(400, 300));
        Screen::SetSize(1000, 2000);
        tw.Step();
    }
    holder.transform().SetParent(&outer.transform());
    tw.Step();
    {
        SCOPED_TRACE("its holder moved back");
        expectNested(true);
    }
    innerRect.transform().SetParent(nullptr);
    tw.Step();
    {
        SCOPED_TRACE("moved out");
        expectNested(false);
    }
    Destroy(inner);
    tw.Step();
    Screen::SetSize(800, 600);
    tw.Step();
    const Rect plain = innerRect.rect();
    EXPECT_EQ(glm::vec2(plain.width, plain.height), glm::vec2(300, 200)) << "no canvas drives it to the screen any more";
    EXPECT_EQ(innerRect.transform().localRotation(), quarterTurn) << "its own rotation is back with the canvas gone";
    // Its scale as the move out left it, keeping the world scale it had under the outer canvas's 2.
    EXPECT_EQ(innerRect.transform().localScale(), glm::vec3(1, 1, 2));
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndStaysInside) {
    Screen::Reset();
    Screen::SetSize(800, 1600);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 1600));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSafeArea({0, 50, 800, 1500});
    Screen::SetSize(800, 800);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 50, 800, 750));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);  // square counts as landscape
    Screen::SetRefreshRate(120);
    EXPECT_EQ(Screen::currentResolution().refreshRate, 120);
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
}

}  // namespace
