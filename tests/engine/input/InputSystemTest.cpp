/*
 * Drives the input system through a whole test engine: each test feeds raw device events into it,
 * advances frames, and reads the result through the static Input calls. Key, mouse, touch and
 * gamepad button events queue up until the next Step, so a check placed before that Step still
 * sees the old state. Connecting or unplugging a gamepad and setting its motors take effect at
 * once. The last test carries the same events on into the UI and counts the clicks that come out.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct InputTest : testing::Test {
    // Must stay declared before `input`: members are built in order, and the reference below is
    // taken from this world's engine.
    TestWorld tw;
    InputSystem& input = tw.engine().Module<InputSystem>();
};

TEST_F(InputTest, KeysArePressedHeldAndReleasedFrameByFrame) {
    input.FeedKey(KeyCode::W, true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "fed input waits for the next frame";
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::anyKeyDown());
    input.FeedKey(KeyCode::W, true);  // key repeat changes nothing
    tw.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    input.FeedKey(KeyCode::W, false);
    tw.Step();
    // The release is reported for one frame only; by the next Step both the up edge and the held
    // state are gone.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    tw.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, APressAndReleaseBetweenFramesStillCountsAsBoth) {
    // Both edges are queued before a single Step. Comparing only the final state with the last
    // frame's would show nothing, so the edges have to be recorded as they are fed.
    input.FeedKey(KeyCode::Space, true);
    input.FeedKey(KeyCode::Space, false);
    input.FeedMouseButton(0, true);
    input.FeedMouseButton(0, false);
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    input.FeedTouch(0, {100, 100}, TouchPhase::Began);
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::anyKeyDown());

    input.FeedTouch(0, {130, 90}, TouchPhase::Moved);
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last frame's position: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));

    // Nothing is fed for this frame, so a finger that is still down turns Stationary by itself and
    // its delta falls back to zero.
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));

    input.FeedTouch(0, {130, 90}, TouchPhase::Ended);
    tw.Step();
    // An ended touch stays listed for one frame so that its last phase can be read, and leaves the
    // list at the next Step.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AQuickTapShowsItsBeginAndThenItsEnd) {
    input.FeedTouch(3, {5, 5}, TouchPhase::Began);
    // Unlike a key, a touch has one phase per frame, so the end fed here is held back and shows up
    // only at the second Step.
    input.FeedTouch(3, {5, 5}, TouchPhase::Ended);
    input.FeedTouch(7, {9, 9}, TouchPhase::Moved);  // never began: ignored
    tw.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a place in the list, not a finger id: index 0 holds finger 3.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    tw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    input.FeedKey(KeyCode::A, true);
    input.FeedTouch(0, {1, 1}, TouchPhase::Began);
    tw.Step();
    // The held key and the touch end through the normal frame cycle: the up edge and the Canceled
    // phase appear at the next Step, and the touch is still listed for that frame.
    input.ReleaseAll();
    tw.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, GamepadsReportSticksButtonsAndRumble) {
    EXPECT_EQ(Input::gamepad(), nullptr);
    std::vector<std::tuple<int, float, float, float>> rumbles;
    input.SetRumbleSink([&](int slot, float low, float high, float s) { rumbles.emplace_back(slot, low, high, s); });
    // Must not reach the sink; the count of exactly one rumble further down would catch it.
    input.SetMotorSpeeds(1, 1, 1, 1);  // nothing connected there
    input.FeedGamepadConnected(1, "Pad", true);
    input.FeedGamepadStick(1, true, {0.2f, 1.5f});
    input.FeedGamepadButton(1, GamepadButton::South, true);
    tw.Step();
    const GamepadState* pad = Input::gamepad();
    ASSERT_NE(pad, nullptr);
    // Each axis is clamped by itself: 0.2 passes unchanged while 1.5 becomes 1.0.
    EXPECT_EQ(pad->leftStick, glm::vec2(0.2f, 1.0f)) << "sticks are clamped to -1..1";
    EXPECT_TRUE(pad->GetButtonDown(GamepadButton::South));
    // The pointer taken before this Step is read again after it, so it has to show the live state
    // of the slot rather than a snapshot.
    tw.Step();
    EXPECT_FALSE(pad->GetButtonDown(GamepadButton::South));
    EXPECT_TRUE(pad->GetButton(GamepadButton::South));

    // Goes to the sink straight away, without a Step. The motor speed 2.0 is clamped to 1.0, while
    // the duration 0.5 passes through.
    input.SetMotorSpeeds(1, 0.25f, 2.0f, 0.5f);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0], std::make_tuple(1, 0.25f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(pad->highFrequencyMotor, 1.0f);

    // After this `pad` is no longer read; the lookup gives null without waiting for a frame.
    input.FeedGamepadDisconnected(1);
    EXPECT_EQ(Input::gamepad(), nullptr);
}

TEST_F(InputTest, HapticPresetsRumbleTheGamepadInUseOnlyWhenOneCan) {
    Haptics& haptics = *Haptics::Current();
    std::vector<std::tuple<int, float, float, float>> rumbles;
    input.SetRumbleSink([&](int slot, float low, float high, float s) { rumbles.emplace_back(slot, low, high, s); });
    haptics.Play(HapticPreset::HeavyImpact);
    EXPECT_FALSE(haptics.IsSupported()) << "no gamepad, no haptics";
    // The last argument says whether the pad can rumble, so this one is connected yet still gives
    // no haptics.
    input.FeedGamepadConnected(0, "No motors", false);
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Play(HapticPreset::HeavyImpact);
    EXPECT_TRUE(rumbles.empty());

    input.FeedGamepadDisconnected(0);
    input.FeedGamepadConnected(2, "Pad", true);
    EXPECT_TRUE(haptics.IsSupported());
    haptics.Play(HapticPreset::HeavyImpact);
    haptics.Play(HapticPreset::None);
    haptics.SetEnabled(false);
    haptics.Play(HapticPreset::Selection);
    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::Selection);
    // The expected numbers come from the pattern table itself, so retuning a preset does not break
    // the test; only the order between heavy and tick is fixed below.
    const RumblePattern heavy = Haptics::PatternOf(HapticPreset::HeavyImpact);
    const RumblePattern tick = Haptics::PatternOf(HapticPreset::Selection);
    ASSERT_EQ(rumbles.size(), 2u) << "None and the switched-off play are not felt";
    EXPECT_EQ(rumbles[0], std::make_tuple(2, heavy.lowFrequency, heavy.highFrequency, heavy.seconds));
    EXPECT_EQ(rumbles[1], std::make_tuple(2, tick.lowFrequency, tick.highFrequency, tick.seconds));
    // Two plays without a usable pad, then HeavyImpact, None, the Selection while disabled and the
    // Selection after it: 2 + 4 = 6, of which two reached the sink.
    EXPECT_EQ(haptics.requestCount(), 6) << "every preset asked for counts, felt or not";
    // A heavy impact is felt more, and longer, than a selection tick.
    EXPECT_GT(heavy.lowFrequency + heavy.highFrequency, tick.lowFrequency + tick.highFrequency);
    EXPECT_GT(heavy.seconds, tick.seconds);
}

TEST_F(InputTest, KeyNamesMatchBindingControlNames) {
    // The digit row is covered in two spellings, "1" and "digit0", and "Escape" shows that a
    // capital first letter is accepted too.
    const std::pair<const char*, KeyCode> cases[] = {
        {"w", KeyCode::W},           {"upArrow", KeyCode::UpArrow}, {"space", KeyCode::Space},
        {"enter", KeyCode::Return},  {"1", KeyCode::Alpha1},        {"digit0", KeyCode::Alpha0},
        {"leftShift", KeyCode::LeftShift}, {"numpad5", KeyCode::Keypad5}, {"Escape", KeyCode::Escape},
    };
    for (const auto& [name, key] : cases) {
        auto parsed = ParseKeyCode(name);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(*parsed, key) << name;
    }
    EXPECT_FALSE(ParseKeyCode("warp").has_value());
    EXPECT_EQ(ParseGamepadButton("buttonSouth"), GamepadButton::South);
    EXPECT_EQ(ParseGamepadButton("dpad/left"), GamepadButton::DpadLeft);
}

// The pointer reaches the UI as the mouse or as touches, never as both.
TEST_F(InputTest, PointersClickUiButtons) {
    RegisterUiTypes();
    // The 1000 x 2000 screen puts its centre at (500, 1000), which is where the button's rectangle
    // below comes from.
    Screen::SetSize(1000, 2000);
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& buttonObject = GameObject::Create("Button", &canvasObject.transform());
    buttonObject.AddComponent<RectTransform>().SetSizeDelta({200, 100});  // centred: 400..600 x 950..1050
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    tw.Step();

    input.FeedMouseMove({500, 1000});
    input.FeedMouseButton(0, true);
    tw.Step();
    input.FeedMouseButton(0, false);
    tw.Step();
    EXPECT_EQ(clicks, 1);

    // (450, 990) is off centre but inside the button's 400..600 x 950..1050.
    input.FeedTouch(0, {450, 990}, TouchPhase::Began);
    tw.Step();
    input.FeedTouch(0, {450, 990}, TouchPhase::Ended);
    tw.Step();
    EXPECT_EQ(clicks, 2);

    // The mouse still rests at (500, 1000) over the button, so no new move is needed. If the press
    // went out both as mouse and as touch, the count would jump from 2 to 4.
    input.SetSimulateTouchWithMouse(true);
    input.FeedMouseButton(0, true);
    tw.Step();
    EXPECT_EQ(Input::touchCount(), 1) << "the mouse stands in for touch 0";
    input.FeedMouseButton(0, false);
    tw.Step();
    EXPECT_EQ(clicks, 3) << "one click, not one per stream";
    // The size was set through static state, so it is put back for later tests. The checks above
    // are all EXPECT, which lets a failing run still get here.
    Screen::Reset();
}

}  // namespace
