/*
 * Presses and drags on-screen joysticks and checks the direction they report and where their knob
 * and pad go. The fixture builds a canvas with a joystick, a pad and a knob, feeds pointer events
 * in screen pixels and expects directions in pad radii. Further tests cover the channel asset that
 * carries a direction with its dead zone, and the binders that copy a joystick into that channel
 * while a key reader writes to the same one.
 */
#include <cmath>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/GameTypes.h"
#include "player/input/InputReader.h"
#include "player/input/JoystickInputBinder.h"
#include "player/input/JoystickVariants.h"
#include "tests/support/TestWorld.h"

using engine::PointerPhase;
using testing_support::TestWorld;

namespace {

// A joystick whose pad (radius 100 px) sits at the centre of a 1000 x 2000
// screen, on a canvas without scaling.
struct JoystickFixture : testing::Test {
    JoystickInputSO channel;  // assets outlive the world, as they do in the game
    TestWorld tw;
    engine::EventSystem& events = engine::EventSystem::Current();
    // Both are set by Make and point into the joystick made last; they dangle once its canvas is
    // destroyed.
    engine::RectTransform* pad = nullptr;
    engine::RectTransform* knob = nullptr;
    static constexpr glm::vec2 kCentre{500, 1000};
    static constexpr float kRadius = 100;

    JoystickFixture() {
        RegisterGameTypes();
        // Screen size is global, so it is set afresh here and reset in the destructor to keep it
        // from reaching other tests.
        engine::Screen::Reset();
        engine::Screen::SetSize(1000, 2000);
    }
    ~JoystickFixture() override { engine::Screen::Reset(); }

    engine::RectTransform& Rect(const char* name, engine::Transform* parent, glm::vec2 size) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    // Builds canvas, joystick area, pad and knob, each inside the one before. `configure` runs
    // after pad and knob are set but before the first step, so the joystick starts with the test's
    // settings.
    template <class J = FixedJoystick> J& Make(const std::function<void(J&)>& configure = {}) {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        // The area is as large as the screen, so presses away from the pad count too, such as the
        // one at (300, 700) in the floating test.
        engine::RectTransform& area = Rect("Joystick", &canvas.transform(), {1000, 2000});
        area.gameObject().AddComponent<engine::Image>();
        pad = &Rect("Pad", &area.transform(), {2 * kRadius, 2 * kRadius});
        knob = &Rect("Knob", &pad->transform(), {50, 50});
        auto& joystick = area.gameObject().AddComponent<J>();
        joystick.SetBackground(pad);
        joystick.SetHandle(knob);
        if (configure) configure(joystick);
        tw.Step();
        return joystick;
    }
    // Presses at the centre and drags to `offset` (in pad radii).
    void DragTo(glm::vec2 offset) {
        // Pointer 0 stays down afterwards, and a test that goes on must send Ended itself. An
        // offset of {2, 0} means 200 px to the right, at (700, 1000).
        events.FeedPointer(0, kCentre, PointerPhase::Began);
        events.FeedPointer(0, kCentre + offset * kRadius, PointerPhase::Moved);
    }
};

struct DragCase {
    const char* name;
    float deadZone;
    AxisOptions axes;
    bool snapX, snapY;
    float handleRange;
    glm::vec2 offset;  // pad radii from the centre
    glm::vec2 direction;
    glm::vec2 knob;  // pixels
};

glm::vec2 AtDegreesFromUp(float degrees, float length) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * length, std::cos(r) * length};
}

TEST_F(JoystickFixture, DeadZoneRimAxesAndSnappingBands) {
    const float s30 = 0.25f, c30 = 0.5f * std::cos(glm::radians(30.0f));
    // Past the rim a drag is cut to length 1: {1.5, 2} has length 2.5 and becomes {0.6, 0.8}.
    // Beyond the dead zone the value passes unscaled, 0.25 staying 0.25. Snapping turns an axis
    // into -1, 0 or 1 by angle: at 30 degrees both are 1, at 20 degrees x is 0, at 80 degrees y is
    // 0. The knob still follows the unsnapped drag, so direction {1, 0} can go with a knob at 30
    // px.
    const DragCase cases[] = {
        {"half the radius", 0, AxisOptions::Both, false, false, 1, {0.5f, 0}, {0.5f, 0}, {50, 0}},
        {"beyond the rim", 0, AxisOptions::Both, false, false, 1, {2, 0}, {1, 0}, {100, 0}},
        {"beyond the rim, diagonal", 0, AxisOptions::Both, false, false, 1, {1.5f, 2}, {0.6f, 0.8f}, {60, 80}},
        {"inside the dead zone", 0.2f, AxisOptions::Both, false, false, 1, {0.15f, 0}, {0, 0}, {0, 0}},
        {"just outside the dead zone", 0.2f, AxisOptions::Both, false, false, 1, {0.25f, 0}, {0.25f, 0}, {25, 0}},
        {"horizontal only", 0, AxisOptions::Horizontal, false, false, 1, {0.3f, 0.4f}, {0.3f, 0}, {30, 0}},
        {"vertical only", 0, AxisOptions::Vertical, false, false, 1, {0.3f, 0.4f}, {0, 0.4f}, {0, 40}},
        {"horizontal only, snapped", 0, AxisOptions::Horizontal, true, true, 1, {0.3f, 0.4f}, {1, 0}, {30, 0}},
        {"snapped at 30 degrees", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(30, 0.5f), {1, 1}, {25, 25 * std::sqrt(3.0f)}},
        {"snapped at 20 degrees: x in the up band", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(20, 0.5f), {0, 1}, {}},
        {"snapped at 80 degrees: y in the side band", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(80, 0.5f), {1, 0}, {}},
        {"snapped at 110 degrees", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(110, 0.5f), {1, 0}, {}},
        {"snapped at 160 degrees: x in the down band", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(160, 0.5f), {0, -1}, {}},
        {"snapped at -120 degrees", 0, AxisOptions::Both, true, true, 1, AtDegreesFromUp(-120, 0.5f), {-1, -1}, {}},
        {"only x snapped", 0, AxisOptions::Both, true, false, 1, {s30, c30}, {1, c30}, {}},
        {"knob at half range", 0, AxisOptions::Both, false, false, 0.5f, {2, 0}, {1, 0}, {50, 0}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Make returns a FixedJoystick, but the checks go through the base class, as they concern
        // what the joystick kinds share.
        Joystick& joystick = Make<FixedJoystick>([&c](FixedJoystick& j) {
            j.SetDeadZone(-c.deadZone);  // stored as its absolute value
            j.SetAxisOptions(c.axes);
            j.SetSnapX(c.snapX);
            j.SetSnapY(c.snapY);
            j.SetHandleRange(c.handleRange);
        });
        DragTo(c.offset);
        EXPECT_TRUE(joystick.InputDetected());
        EXPECT_NEAR(joystick.Horizontal(), c.direction.x, 1e-4f);
        EXPECT_NEAR(joystick.Vertical(), c.direction.y, 1e-4f);
        // A row that leaves the knob at {} while expecting a direction gives no knob position, and
        // the check is skipped. When the direction is zero, {} is meant literally: the knob must
        // be at the centre.
        if (c.knob != glm::vec2(0) || c.direction == glm::vec2(0)) {
            EXPECT_NEAR(knob->anchoredPosition().x, c.knob.x, 1e-3f);
            EXPECT_NEAR(knob->anchoredPosition().y, c.knob.y, 1e-3f);
        }
        // Released where the drag ended, not at the centre, so the zeros below come from the
        // release and not from the pointer's position.
        events.FeedPointer(0, kCentre + c.offset * kRadius, PointerPhase::Ended);
        EXPECT_FALSE(joystick.InputDetected());
        EXPECT_EQ(joystick.Direction(), glm::vec2(0));
        EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0));
        // Takes away the whole canvas, so the next case's press can't land on this joystick.
        engine::Destroy(joystick.transform().root().gameObject());
        tw.Step();
    }
}

TEST_F(JoystickFixture, PressAloneGivesDirectionAtOnceAndRaisesPointerDown) {
    Joystick& joystick = Make();
    int downs = 0;
    joystick.pointerDown.AddListener([&] { ++downs; });
    // 60 px above the centre on a pad of radius 100 gives 0.6, without any move event.
    events.FeedPointer(0, kCentre + glm::vec2(0, 60), PointerPhase::Began);
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(joystick.Vertical(), 0.6f, 1e-5f);
    // A move of a few pixels already counts: no drag threshold on the stick.
    events.FeedPointer(0, kCentre + glm::vec2(0, 63), PointerPhase::Moved);
    EXPECT_NEAR(joystick.Vertical(), 0.63f, 1e-5f);
}

TEST_F(JoystickFixture, OutsideACanvasSaysSo) {
    // Capturing starts before the joystick is made, so an error from adding it or from its first
    // step is caught alike.
    testing_support::LogCapture log;
    engine::GameObject& go = engine::GameObject::Create("Stray");
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<FixedJoystick>();
    tw.Step();
    EXPECT_THAT(log.errors(), testing::ElementsAre("The Joystick is not placed inside a canvas"));
}

TEST_F(JoystickFixture, FloatingPadAppearsUnderTheFingerAndHidesOnRelease) {
    Make<FloatingJoystick>();
    EXPECT_FALSE(pad->gameObject().activeSelf());
    const glm::vec2 press(300, 700);
    events.FeedPointer(0, press, PointerPhase::Began);
    EXPECT_TRUE(pad->gameObject().activeSelf());
    // The pad's local origin is turned into screen pixels, which can be compared directly with the
    // pointer whatever the pad's anchors are.
    const glm::vec2 padCentre = pad->LocalPointToScreenPoint({0, 0});
    EXPECT_NEAR(padCentre.x, press.x, 1e-3f);
    EXPECT_NEAR(padCentre.y, press.y, 1e-3f);
    events.FeedPointer(0, press, PointerPhase::Ended);
    EXPECT_FALSE(pad->gameObject().activeSelf());
}

TEST_F(JoystickFixture, DynamicPadIsDraggedAlongPastItsThreshold) {
    Make<DynamicJoystick>();
    events.FeedPointer(0, kCentre, PointerPhase::Began);
    events.FeedPointer(0, kCentre + glm::vec2(300, 0), PointerPhase::Moved);  // 3 radii: 2 beyond the threshold
    const glm::vec2 padCentre = pad->LocalPointToScreenPoint({0, 0});
    // The pad follows just far enough to keep the finger on its rim: finger at x = 800, pad centre
    // at 700, radius 100.
    EXPECT_NEAR(padCentre.x, kCentre.x + 200, 1e-3f);
    EXPECT_NEAR(padCentre.y, kCentre.y, 1e-3f);
}

// ---- the channel -------------------------------------------------------------------

TEST(JoystickInputChannel, DeadZoneEvaluation) {
    struct Case {
        bool useDeadZone;
        glm::vec2 input;
        bool inDeadZone;
    };
    // The edge belongs to the dead zone: length 0.1 against a zone of 0.1 is inside. An input of
    // exactly zero is not reported as inside, since there is nothing to suppress.
    const Case cases[] = {
        {true, {0.05f, 0}, true},   {true, {0, 0}, false},    {true, {0, 0.1f}, true},
        {true, {0.2f, 0}, false},   {false, {0.05f, 0}, false},
    };
    JoystickInputSO channel;
    channel.SetDeadZone(0.1f);
    for (const Case& c : cases) {
        channel.SetUseDeadZone(c.useDeadZone);
        channel.UpdateInput(c.input);
        EXPECT_EQ(channel.InDeadZone(), c.inDeadZone) << c.input.x << ", " << c.input.y;
        // The dead zone only sets a flag; Direction keeps the raw input even when it is inside.
        EXPECT_EQ(channel.Direction, c.input);
    }
    // The dead zone is still off from the last case, so HasInput is false because of its own
    // threshold: the squared length is 1e-12.
    channel.UpdateInput({1e-6f, 0});
    EXPECT_FALSE(channel.HasInput()) << "below the input threshold of the squared length";
}

// ---- binders: the joystick and the keys share one channel ----------------------------

template <class Binder> struct BinderCase : JoystickFixture {};
using Binders = testing::Types<JoystickInputBinder, AdvancedJoystickInputBinder>;
TYPED_TEST_SUITE(BinderCase, Binders);

// Runs once for each binder type. The `this->` is needed throughout because the fixture's base is
// a template, and its members aren't looked up without it.
TYPED_TEST(BinderCase, ReleaseWritesZeroThenOnlyTheAdvancedOneLetsAKeyDrive) {
    Joystick& joystick = this->Make();
    engine::GameObject& player = engine::GameObject::Create("Player");
    // The key reader and the binder write to the same channel, so what it holds after a step
    // depends on whether the binder lets go of it.
    player.AddComponent<InputReader>().SetInput(&this->channel);
    player.AddComponent<TypeParam>().Bind(&joystick, &this->channel);
    this->tw.Step();

    this->DragTo({0.4f, 0});
    this->tw.Step();
    EXPECT_EQ(this->channel.Direction, glm::vec2(0.4f, 0));
    // The pointer is lifted after a drag to 0.4, and the binder has to pass the zero on; otherwise
    // the channel would keep the last direction.
    this->events.FeedPointer(0, this->kCentre, PointerPhase::Ended);
    this->tw.Step();
    EXPECT_EQ(this->channel.Direction, glm::vec2(0));

    // W is held with no finger on the stick. Under the plain binder the channel must stay at zero,
    // while the advanced one must let the key's (0, 1) through. The `template` keyword is needed
    // because `tw` depends on the type parameter.
    this->tw.engine().template Module<engine::InputSystem>().FeedKey(engine::KeyCode::W, true);
    this->tw.Step(3);
    const bool advanced = std::is_same_v<TypeParam, AdvancedJoystickInputBinder>;
    EXPECT_EQ(this->channel.Direction, advanced ? glm::vec2(0, 1) : glm::vec2(0));
}

}  // namespace
