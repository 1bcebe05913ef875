#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

struct LayoutTest : ui_test::UiFixture {
    RectTransform& Row(RectTransform& parent, const char* name, float preferredHeight, float flexibleHeight = -1) {
        RectTransform& rt = MakeBox(name, parent, {10, 10});
        auto& element = rt.gameObject().AddComponent<LayoutElement>();
        element.SetPreferredHeight(preferredHeight);
        element.SetFlexibleHeight(flexibleHeight);
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsidePaddingWithSpacing) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool expandHeight;
        float flexibleMiddle;
        float tops[3];     // world y of each row's top edge
        float heights[3];
    };
    // Group 400 x 600 at the screen centre: x 300..700, y 700..1300; rows of 100, 50 and 80.
    const Case cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, -1, {1270, 1165, 1110}, {100, 50, 80}},
        // 290 spare units go below the top padding: the last row ends on the bottom padding.
        {"lower centre", TextAnchor::LowerCenter, false, -1, {980, 875, 820}, {100, 50, 80}},
        // A flexible row takes all the spare height.
        {"flexible middle", TextAnchor::UpperLeft, false, 1, {1270, 1165, 820}, {100, 340, 80}},
        // Forced expansion shares it equally.
        {"expand", TextAnchor::UpperLeft, true, -1, {1270, 1068.333f, 916.667f}, {196.667f, 146.667f, 176.667f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        RectTransform& box = MakeBox("group", canvas, {400, 600});
        auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
        group.SetPadding({10, 20, 30, 40});
        group.SetSpacing(5);
        group.SetChildAlignment(c.alignment);
        group.SetChildForceExpandWidth(true);
        group.SetChildForceExpandHeight(c.expandHeight);
        RectTransform* rows[3] = {&Row(box, "a", 100), &Row(box, "b", 50, c.flexibleMiddle), &Row(box, "c", 80)};
        // Rows that are inactive or ignore layout take no place.
        Row(box, "hidden", 500).gameObject().SetActive(false);
        Row(box, "ignored", 500).gameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
        tw.Step();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Rect r = rows[i]->worldRect();
            EXPECT_NEAR(r.yMax(), c.tops[i], 1e-3);
            EXPECT_NEAR(r.height, c.heights[i], 1e-3);
            // Width: the inner width, from the left padding.
            EXPECT_NEAR(r.x, 310, 1e-3);
            EXPECT_NEAR(r.width, 370, 1e-3);
        }
        EXPECT_NEAR(group.preferredHeight(), 310, 1e-3);
        Destroy(canvas.gameObject());
        tw.Step();
    }
}

// A canvas keeps its tree's list between frames: every change of shape after
// the first layout must still reach the next one.
TEST_F(LayoutTest, ATreeChangedAfterItsFirstLayoutIsLaidOutAnew) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeBox("group", canvas, {400, 600});
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Row(box, "a", 100);
    RectTransform& holder = MakeBox("holder", box, {10, 10});
    Row(holder, "inner", 70);
    tw.Step();
    EXPECT_NEAR(group.preferredHeight(), 100, 1e-3) << "the holder has nothing to say yet";

    holder.gameObject().AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    tw.Step();
    EXPECT_NEAR(group.preferredHeight(), 170, 1e-3) << "a group added to an object already laid out";

    a.gameObject().SetActive(false);
    tw.Step();
    EXPECT_NEAR(group.preferredHeight(), 70, 1e-3) << "a row switched off";
    EXPECT_NEAR(holder.worldRect().yMax(), box.worldRect().yMax(), 1e-3) << "the holder moved up";

    RectTransform& b = Row(box, "b", 50);
    tw.Step();
    EXPECT_NEAR(group.preferredHeight(), 120, 1e-3) << "a row added";
    EXPECT_NEAR(b.worldRect().yMax(), holder.worldRect().yMin(), 1e-3);

    Destroy(holder.gameObject());
    tw.Step();
    tw.Step();
    EXPECT_NEAR(group.preferredHeight(), 50, 1e-3) << "the holder destroyed";
}

TEST_F(LayoutTest, HorizontalGroupCentresUncontrolledChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeBox("group", canvas, {600, 100});  // x 200..800, y 950..1050
    auto& group = box.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = MakeBox("a", box, {100, 40});
    RectTransform& b = MakeBox("b", box, {200, 60});
    tw.Step();
    // 310 wide in 600: 145 spare on each side.
    ExpectRect(a.worldRect(), {345, 980, 100, 40});
    ExpectRect(b.worldRect(), {455, 970, 200, 60});
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeBox("grid", canvas, {400, 400});  // x 300..700, y 800..1200
    auto& grid = box.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeBox("cell", box, {1, 1}));
    tw.Step();
    ExpectRect(cells[0]->worldRect(), {300, 1150, 100, 50});
    ExpectRect(cells[3]->worldRect(), {410, 1095, 100, 50});
    ExpectRect(cells[4]->worldRect(), {300, 1040, 100, 50});
    EXPECT_NEAR(grid.minHeight(), 3 * 55 - 5, 1e-3);

    grid.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    tw.Step();
    // Mirrored: the first cell sits bottom right of the 2 x 3 block, which sits top left.
    ExpectRect(cells[0]->worldRect(), {410, 1040, 100, 50});
}

TEST_F(LayoutTest, ContentSizeFitterGrowsToWhatIsOnIt) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeBox("list", canvas, {300, 10});
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 5, 5});
    group.SetSpacing(2);
    group.SetChildForceExpandHeight(false);
    box.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Row(box, "a", 40);
    Row(box, "b", 60);
    tw.Step();
    EXPECT_NEAR(box.rect().height, 112, 1e-3);
    EXPECT_NEAR(box.rect().width, 300, 1e-3);  // the other axis is left alone

    // A label sized to its text: half an em per character without a font.
    RectTransform& label = MakeBox("label", canvas, {0, 0});
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("<b>Hello</b>");
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    tw.Step();
    EXPECT_NEAR(label.rect().width, 50, 1e-3);
    EXPECT_NEAR(label.rect().height, 24, 1e-3);
}

TEST_F(LayoutTest, LayoutElementOfHigherPriorityOverridesTheText) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeBox("icon", canvas, {10, 10});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.SetFontSize(10);
    text.SetText("abcd");  // preferred 20 x 12
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(rt, 0), 20, 1e-3);
    auto& element = rt.gameObject().AddComponent<LayoutElement>();
    element.SetMinWidth(30);
    // No preferred opinion on the element: the text's stands, but never below the minimum.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(rt, 0), 30, 1e-3);
    element.SetPreferredWidth(15);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(rt, 0), 30, 1e-3);
    element.SetMinWidth(-1);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(rt, 0), 15, 1e-3);
    element.SetEnabled(false);
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(rt, 0), 20, 1e-3);
}

}  // namespace
