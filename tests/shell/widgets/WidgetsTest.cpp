/*
 * Builds each shell widget from a JSON scene, drives it through its public calls and checks what
 * the user would see: which objects are active, their colours, texts, scales, anchors and scroll
 * position. Steps are taken only where a widget needs frames to act or a tween needs time to end,
 * so a check placed before a step also shows that the effect is immediate. Screen size, safe area
 * and default ease are static engine state, which the fixture sets to known values before each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"
#include "player/resources/Resource.h"
#include "shell/uifx/UIFXTypes.h"
#include "shell/widgets/UI_AutoScroll_Helper.h"
#include "shell/widgets/UI_DotProgressDisplay.h"
#include "shell/widgets/UI_NotificationDisplay.h"
#include "shell/widgets/UI_SafeAreaController.h"
#include "shell/widgets/UI_Tabs.h"
#include "shell/widgets/WidgetTypes.h"
#include "tests/support/TestWorld.h"

using testing_support::LogCapture;

namespace {

struct WidgetsTest : testing::Test {
    WidgetsTest() {
        engine::RegisterUiTypes();
        RegisterUIFXTypes();
        RegisterWidgetTypes();
        engine::Screen::Reset();
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
    }
    // The screen state outlives the fixture, so a size or safe area set by one test would
    // otherwise be left for whatever runs next in the same binary.
    ~WidgetsTest() override { engine::Screen::Reset(); }

    std::vector<engine::GameObject*> Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        return engine::BuildObjects(engine::Json::parse(json), options);
    }
    // The index must name an existing child, since the result is dereferenced straight away.
    static engine::GameObject& Child(engine::GameObject& parent, size_t i) {
        return parent.transform().GetChild(i)->gameObject();
    }

    testing_support::TestWorld tw;
};

TEST_F(WidgetsTest, ProgressDotsAreOneFewerThanTheStepsAndLightTheStepsBehind) {
    auto roots = Build(R"([{"id": "d", "components": [{"type": "RectTransform"}, {"type": "UI_DotProgressDisplay", "fields": {
        "_dotTemplate": {"ref": "dot/Image"}, "_activeColor": [0, 1, 0, 1], "_inactiveColor": [0.5, 0.5, 0.5, 1]}}],
      "children": [{"id": "dot", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}])");
    auto& dots = *roots[0]->GetComponent<UI_DotProgressDisplay>();
    // The first step has no dot of its own, so 5 steps make 4 dots.
    dots.Initialize(5);
    ASSERT_EQ(dots.DotImages().size(), 4u);
    const engine::Color on(0, 1, 0, 1), off(0.5f, 0.5f, 0.5f, 1);
    struct Case {
        int progress;
        int lit;
    };
    // The lit count is the progress less one, never below zero. Progress 3 lights dots 0 and 1,
    // progress 5 lights all four, and both 1 and 0 light none.
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{5, 4}, Case{0, 0}}) {
        dots.UpdateProgress(c.progress);
        for (int i = 0; i < 4; ++i) {
            // The template is inactive, so its copies have to be switched on to be seen.
            EXPECT_TRUE(dots.DotImages()[i]->gameObject().activeSelf());
            EXPECT_EQ(dots.DotImages()[i]->color(), i < c.lit ? on : off) << "progress " << c.progress << ", dot " << i;
        }
    }
    // Initializing again replaces the dots. If the four old ones stayed, the parent would have 7
    // children and not 3.
    dots.Initialize(3);
    // The step comes before the child count so that objects removed only at the end of a frame are
    // gone by then.
    tw.Step();
    EXPECT_EQ(dots.DotImages().size(), 2u);
    EXPECT_EQ(roots[0]->transform().childCount(), 3u) << "the template and the two new dots";
}

// VIEW3 is a marker and not JSON, so this text can be parsed only after TabsScene has replaced it.
// Only t0 sets its two colours, which is why the colour checks look at that tab alone.
constexpr const char* kTabs = R"([{"id": "bar", "components": [{"type": "UI_TabController", "fields": {
    "_tabsParent": {"ref": "tabs"}, "_viewsParent": {"ref": "views"}}}], "children": [
  {"id": "tabs", "children": [
    {"id": "t0", "components": [{"type": "Image"}, {"type": "UI_TabButton", "fields": {"_tabImage": {"ref": "t0/Image"},
      "_unselected": [0.5, 0.5, 0.5, 1], "_selectedColor": [1, 1, 1, 1]}}]},
    {"id": "t1", "components": [{"type": "Image"}, {"type": "UI_TabButton", "fields": {"_tabImage": {"ref": "t1/Image"}}}]},
    {"id": "t2", "components": [{"type": "Image"}, {"type": "UI_TabButton", "fields": {"_tabImage": {"ref": "t2/Image"}}}]}]},
  {"id": "views", "children": [
    {"components": [{"type": "UI_TabView"}]}, {"components": [{"type": "UI_TabView"}]}VIEW3]}]}])";

std::string TabsScene(bool threeViews) {
    std::string json = kTabs;
    // The replacement brings its own leading comma, so leaving the third view out still gives a
    // valid list of two.
    json.replace(json.find("VIEW3"), 5, threeViews ? R"(, {"components": [{"type": "UI_TabView"}]})" : "");
    return json;
}

TEST_F(WidgetsTest, TabsStartOnTheFirstAndAClickShowsOnlyItsView) {
    auto roots = Build(TabsScene(true));
    // Nothing is clicked before this step, so the first view and the first tab's colour come from
    // the controller's own start.
    tw.Step();
    engine::GameObject& tabs = Child(*roots[0], 0);
    engine::GameObject& views = Child(*roots[0], 1);
    auto viewShown = [&](size_t i) { return Child(views, i).activeSelf(); };
    EXPECT_TRUE(viewShown(0));
    EXPECT_FALSE(viewShown(1));
    EXPECT_FALSE(viewShown(2));
    EXPECT_EQ(Child(tabs, 0).GetComponent<engine::Image>()->color(), engine::Color(1, 1, 1, 1));

    // Going from the first tab to the last checks both sides of a change: the old view hides and
    // its tab takes the unselected colour, while the new pair is shown and selected.
    Child(tabs, 2).GetComponent<UI_TabButton>()->OnClick();
    EXPECT_FALSE(viewShown(0));
    EXPECT_TRUE(viewShown(2));
    EXPECT_EQ(Child(tabs, 0).GetComponent<engine::Image>()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Child(tabs, 2).GetComponent<UI_TabButton>()->IsSelected());
}

TEST_F(WidgetsTest, MoreTabsThanViewsPairsTheFirstOnesAndWarns) {
    // The capture has to exist before the scene is built, or a warning logged during the build
    // would be missed.
    LogCapture log;
    auto roots = Build(TabsScene(false));
    tw.Step();
    auto& controller = *roots[0]->GetComponent<UI_TabController>();
    // Three tabs and two views give two pairs, so the third tab stays out of the controller's list
    // but can still be clicked.
    EXPECT_EQ(controller.Tabs().size(), 2u);
    EXPECT_TRUE(log.Contains("has 3 tabs and 2 views; pairing the first 2"));
    engine::GameObject& tabs = Child(*roots[0], 0);
    Child(tabs, 2).GetComponent<UI_TabButton>()->OnClick();  // a tab without a view: nothing breaks
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(WidgetsTest, AutoScrollPutsTheTargetsHeightInTheContentWithinZeroToOne) {
    // The content hangs from the top of the view, and the row is anchored to the top of the
    // content, so a row y of -750 lies 750 units below the content's top.
    auto roots = Build(R"([{"id": "view", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": [200, 200]}},
        {"type": "ScrollRect", "fields": {"_content": {"ref": "content/RectTransform"}, "_horizontal": false, "_movementType": 0}},
        {"type": "UI_AutoScroll_Helper", "fields": {"_scrollRect": {"ref": "view/ScrollRect"}}}],
      "children": [{"id": "content", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": [200, 1000],
          "_pivot": [0.5, 1], "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1]}}],
        "children": [{"id": "row", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": [200, 10],
            "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1]}}]}]}]}])");
    auto& helper = *roots[0]->GetComponent<UI_AutoScroll_Helper>();
    auto& scroll = *roots[0]->GetComponent<engine::ScrollRect>();
    auto* content = Child(*roots[0], 0).GetComponent<engine::RectTransform>();
    auto* row = Child(Child(*roots[0], 0), 0).GetComponent<engine::RectTransform>();
    struct Case {
        float rowY;  // from the content's top
        float position;
    };
    // The position is one minus the row's depth over the full content height of 1000, so 750 down
    // gives 0.25. A depth of 1500 would give -0.5 and is held at 0, and a row 300 above the top
    // would give 1.3 and is held at 1.
    for (const Case c : {Case{-750, 0.25f}, Case{-1500, 0}, Case{300, 1}}) {
        row->SetAnchoredPosition({0, c.rowY});
        helper.ScrollTo(row);
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.position, 1e-3f) << "row at " << c.rowY;
    }
    content->SetSizeDelta({200, 0});
    // Starting from 1 makes sure that the 0 checked below is the work of ScrollTo and not a value
    // left from before.
    scroll.SetVerticalNormalizedPosition(1);
    helper.ScrollTo(row);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f) << "an empty content scrolls to 0";
}

TEST_F(WidgetsTest, NotificationsShowByNameAndTheMissingResourceWarningNamesIt) {
    auto roots = Build(R"([{"id": "h", "components": [{"type": "UI_NotificationDisplayHandler", "fields": {
        "_namedDisplays": [{"Name": "full", "Display": {"ref": "full/UI_NotificationDisplay"}}],
        "_resourceMissingNotification": {"ref": "missing/UI_NotificationDisplay"}}}]},
      {"id": "full", "active": false, "components": [{"type": "RectTransform"}, {"type": "UI_NotificationDisplay"}]},
      {"id": "missing", "active": false, "components": [{"type": "RectTransform"}, {"type": "UI_NotificationDisplay",
        "fields": {"_text": {"ref": "label/Text"}}}], "children": [{"id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}])");
    auto& handler = *roots[0]->GetComponent<UI_NotificationDisplayHandler>();
    // An unknown name shows nothing at all. In particular it does not fall back to the
    // missing-resource display.
    handler.ShowNotification("nobody");
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_FALSE(roots[2]->activeSelf());

    handler.ShowNotification("full");
    EXPECT_TRUE(roots[1]->activeSelf());
    // Checked before any step: the display becomes active at scale 0 in the call itself, so it is
    // never drawn at full size first.
    EXPECT_EQ(roots[1]->transform().localScale(), glm::vec3(0)) << "grows from nothing";
    tw.StepSeconds(0.5);
    EXPECT_NEAR(roots[1]->transform().localScale().x, 1.0f, 1e-4f);
    // Hiding takes time as well, and the object is switched off by the time the half second is
    // over.
    handler.HideNotification("full");
    tw.StepSeconds(0.5);
    EXPECT_FALSE(roots[1]->activeSelf());

    Resource wood;
    wood.SetDisplayName("Wood");
    // This display is wired through its own field and not through the named list, and its label is
    // filled in from the resource's display name.
    handler.ShowResourceMissingWarning(wood);
    EXPECT_TRUE(roots[2]->activeSelf());
    EXPECT_EQ(Child(*roots[2], 0).GetComponent<engine::Text>()->text(), "Not Enough Wood");
}

TEST_F(WidgetsTest, TheSafeAreaRectangleIsAnchoredToTheSafeAreaAndFollowsTheScreen) {
    engine::Screen::SetSize(1080, 1920);
    // The anchors are the safe area divided by the screen size. The bottom is 96 / 1920 = 0.05 and
    // the top is (96 + 1728) / 1920 = 0.95, while the full width gives 0 and 1.
    engine::Screen::SetSafeArea(engine::Rect(0, 96, 1080, 1728));
    auto roots = Build(R"([{"id": "c", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"id": "safe", "components": [{"type": "RectTransform"}, {"type": "UI_SafeAreaController", "fields": {
          "_canvas": {"ref": "c/Canvas"}, "_safeAreaRectTransform": {"ref": "safe/RectTransform"}}}]}]}])");
    auto* safe = Child(*roots[0], 0).GetComponent<engine::RectTransform>();
    // No frame has been stepped, so the anchors must already be set while the scene is being
    // built.
    EXPECT_EQ(safe->anchorMin(), glm::vec2(0, 0.05f));
    EXPECT_EQ(safe->anchorMax(), glm::vec2(1, 0.95f));

    engine::Screen::SetSize(1920, 1080);
    engine::Screen::ClearSafeArea();
    // A later change of the screen is picked up within one frame, with no call to the controller.
    tw.Step();
    EXPECT_EQ(safe->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(safe->anchorMax(), glm::vec2(1, 1)) << "the whole window on a desktop";
}

}  // namespace
