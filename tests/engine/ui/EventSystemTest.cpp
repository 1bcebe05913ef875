/*
 * Feeds taps and raw pointer phases to the event system and checks which object reacts. A pointer
 * is tested against the graphics under it, topmost first, taking canvas order, canvas groups and
 * masks into account; press, release, click or drag then go to the object found or to one above it
 * in the hierarchy. The tests build a layout, step the world once, and then send pointers in
 * screen positions, where the canvas centre is (500, 1000) and y grows upwards. Pointer calls act
 * at once, so results are read without another step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Records every pointer event it receives, like a click-fail alert on a button.
class PointerRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // One list for the three kinds of event, so that their order can be checked too.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

struct EventSystemTest : ui_test::UiFixture {
    EventSystem& events = EventSystem::Current();

    // The image gives the pointer something to hit. The listener keeps the clicks pointer, so the
    // counter has to outlive the button's last click.
    Button& MakeButton(const char* name, Component& parent, glm::vec2 size, glm::vec2 position, int* clicks) {
        RectTransform& rt = MakeBox(name, parent, size, position);
        rt.gameObject().AddComponent<Image>();
        auto& button = rt.gameObject().AddComponent<Button>();
        button.onClick().AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, ClickGoesToTheTopButtonOnly) {
    Canvas& canvas = MakeCanvas();
    int under = 0, over = 0;
    MakeButton("under", canvas, {200, 100}, {0, 0}, &under);   // x 400..600
    MakeButton("over", canvas, {200, 100}, {100, 0}, &over);   // x 500..700, drawn later
    tw.Step();

    // 550 lies in both ranges, and the button drawn later wins. The lower one isn't told, although
    // it is hit as well.
    events.Tap({550, 1000});  // where both overlap
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    events.Tap({420, 1000});  // only the lower one
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    events.Tap({800, 1000});  // nothing
    EXPECT_EQ(under + over, 2);
}

TEST_F(EventSystemTest, HigherCanvasesAndBlockingGraphicsTakeThePointerFirst) {
    // A full-screen veil on a canvas above, created first: sort order decides, not creation.
    Canvas& popup = MakeCanvas("popup", 5);
    Canvas& hud = MakeCanvas("hud", 0);
    int clicks = 0;
    MakeButton("button", hud, {200, 100}, {0, 0}, &clicks);
    // Anchors from {0, 0} to {1, 1} with no extra size stretch the veil over the whole canvas, so
    // it covers the button.
    RectTransform& veil = MakeRect("veil", popup, {0, 0}, {1, 1}, {0, 0});
    auto& image = veil.gameObject().AddComponent<Image>();
    image.SetColor(Color::Clear());  // invisible still blocks
    auto& group = veil.gameObject().AddComponent<CanvasGroup>();
    tw.Step();

    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.RaycastTopmost({500, 1000}), &veil.gameObject());

    // There are two separate ways to let the pointer through: the group's flag here, and the
    // image's own raycast flag below. Each is tried with the other one blocking.
    group.SetBlocksRaycasts(false);
    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 1);

    group.SetBlocksRaycasts(true);
    image.SetRaycastTarget(false);
    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 2);

    image.SetRaycastTarget(true);
    // -1 puts the popup below the hud's 0, so the button gets the tap although the veil blocks
    // again.
    popup.SetSortingOrder(-1);
    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresClicksButOthersOnItStillHearThem) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton("buy", canvas, {200, 100}, {0, 0}, &clicks);
    auto& alert = button.gameObject().AddComponent<PointerRecorder>();
    button.SetInteractable(false);
    tw.Step();

    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
    // The button is still found and the events are still sent to its object; it is the button that
    // declines to act on them.
    EXPECT_EQ(alert.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    // The disabled tint shows on the button's image.
    EXPECT_EQ(button.targetGraphic()->rendererTint(), button.colors().disabledColor);

    // A canvas group above can veto as well.
    button.SetInteractable(true);
    // The group sits on the canvas, a parent of the button, and counts from the next tap on
    // without a step in between.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    events.Tap({500, 1000});
    EXPECT_EQ(clicks, 1);
    // Pressing shows the pressed tint until release.
    events.FeedPointer(0, {500, 1000}, PointerPhase::Began);
    EXPECT_EQ(button.targetGraphic()->rendererTint(), button.colors().pressedColor);
    events.FeedPointer(0, {500, 1000}, PointerPhase::Ended);
    EXPECT_EQ(button.targetGraphic()->rendererTint(), button.colors().normalColor);
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressOrAfterCancelIsNoClick) {
    Canvas& canvas = MakeCanvas();
    int a = 0, b = 0;
    MakeButton("a", canvas, {200, 100}, {0, 0}, &a);
    MakeButton("b", canvas, {200, 100}, {0, 300}, &b);
    tw.Step();

    events.FeedPointer(0, {500, 1000}, PointerPhase::Began);
    // Released over b after a press on a: a isn't under the release and b never had the press, so
    // neither is clicked.
    events.FeedPointer(0, {500, 1300}, PointerPhase::Ended);
    EXPECT_EQ(a + b, 0);

    events.FeedPointer(0, {500, 1000}, PointerPhase::Began);
    // The position is the same as the press, so the cancelled phase alone is what prevents the
    // click.
    events.FeedPointer(0, {500, 1000}, PointerPhase::Canceled);
    EXPECT_EQ(a, 0);

    // Two fingers at once each click their own button.
    events.FeedPointer(1, {500, 1000}, PointerPhase::Began);
    events.FeedPointer(2, {500, 1300}, PointerPhase::Began);
    // Presses are kept by pointer id. The first finger's release therefore ends its own press and
    // leaves the second one's in place.
    EXPECT_EQ(events.pressedPointerCount(), 2);
    events.FeedPointer(1, {500, 1000}, PointerPhase::Ended);
    events.FeedPointer(2, {500, 1300}, PointerPhase::Ended);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonClick) {
    Canvas& canvas = MakeCanvas();
    RectTransform& view = MakeBox("view", canvas, {400, 400});  // y 800..1200
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    // Content 1000 high, top aligned with the view's top.
    RectTransform& content = MakeRect("content", view, {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Clamping and no inertia keep the content exactly where the drag puts it, so the positions
    // can be checked without waiting for it to settle.
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    int clicks = 0;
    MakeButton("row", content, {300, 100}, {0, 400}, &clicks);  // y 1050..1150, inside the view
    RectTransform& far = MakeBox("far", content, {300, 100}, {0, 0});  // y 650..750, below it
    far.gameObject().AddComponent<Image>();
    tw.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4);

    // Masked out: the far row sits below the view and takes no pointer there.
    EXPECT_EQ(events.RaycastTopmost({500, 700}), nullptr);

    // The press lands on the button, but the drag is taken up by the scroll view further up the
    // hierarchy.
    events.FeedPointer(0, {500, 1100}, PointerPhase::Began);   // on the row
    events.FeedPointer(0, {500, 1105}, PointerPhase::Moved);   // within the drag threshold
    events.FeedPointer(0, {500, 1120}, PointerPhase::Moved);   // the drag begins here
    events.FeedPointer(0, {500, 1270}, PointerPhase::Moved);
    events.FeedPointer(0, {500, 1270}, PointerPhase::Ended);
    EXPECT_EQ(clicks, 0);
    // Movement counts from where the drag began, not from the press: 1270 - 1120 = 150. The
    // content is 600 taller than the view, so the position is 1 - 150 / 600 = 0.75.
    EXPECT_NEAR(content.anchoredPosition().y, 150, 1e-3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.75f, 1e-4);

    // Clamped at the end of the content.
    events.FeedPointer(0, {500, 900}, PointerPhase::Began);
    events.FeedPointer(0, {500, 950}, PointerPhase::Moved);
    // 1000 more would bring the content to 1150, but it stops at 600, where its lower edge meets
    // the view's.
    events.FeedPointer(0, {500, 1950}, PointerPhase::Moved);
    events.FeedPointer(0, {500, 1950}, PointerPhase::Ended);
    EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);

    // Half of the 600 that can be scrolled.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3);
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsTrack) {
    Canvas& canvas = MakeCanvas();
    RectTransform& track = MakeBox("slider", canvas, {400, 40});  // x 300..700
    track.gameObject().AddComponent<Image>();
    auto& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = MakeRect("fill area", track, {0, 0}, {1, 1}, {0, 0});
    // Both x anchors start at 0; the slider moves the right one to show its value, as the 0.25
    // below confirms.
    RectTransform& fill = MakeRect("fill", fillArea, {0, 0}, {0, 1}, {0, 0});
    slider.SetFillRect(&fill);
    slider.SetMaxValue(10);
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });
    tw.Step();

    events.FeedPointer(0, {400, 1000}, PointerPhase::Began);
    // 400 is 100 into a track 400 wide, so a quarter of the range 0 to 10. The press alone sets
    // the value.
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4);
    EXPECT_NEAR(fill.anchorMax().x, 0.25f, 1e-5);
    events.FeedPointer(0, {402, 1000}, PointerPhase::Moved);  // no drag threshold for sliders
    EXPECT_NEAR(slider.value(), 2.55f, 1e-4);
    // Past the right end of the track at 700, so the value stops at the maximum while the pointer
    // goes on.
    events.FeedPointer(0, {900, 1000}, PointerPhase::Moved);
    events.FeedPointer(0, {900, 1000}, PointerPhase::Ended);
    EXPECT_EQ(slider.value(), 10);
    // One call each for 2.5, 2.55 and 10. The release at the same spot changes nothing and adds no
    // fourth.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), 10);
}

}  // namespace
