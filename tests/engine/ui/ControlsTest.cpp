/*
 * Exercises toggles with their groups, sliders and buttons, both through simulated taps and
 * through direct calls from code. Toggles report changes into a shared log as a name followed by +
 * or -, so a test can check who was told and in which order. A toggle group acts when it starts,
 * during the first step, and again whenever a member is switched on. Sliders and buttons are
 * checked through listeners that record into local variables.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct ControlsTest : ui_test::UiFixture {
    std::vector<std::string> log;

    // The starting state is set before the toggle joins the group, and the listener is added last.
    // Building a toggle that is on therefore logs nothing.
    Toggle& MakeToggle(const char* name, Component& parent, glm::vec2 position, ToggleGroup* group, bool on = false) {
        RectTransform& rt = MakeBox(name, parent, {100, 100}, position);
        rt.gameObject().AddComponent<Image>();
        RectTransform& mark = MakeBox("mark", rt, {50, 50});
        auto& toggle = rt.gameObject().AddComponent<Toggle>();
        toggle.SetGraphic(&mark.gameObject().AddComponent<Image>());
        toggle.SetIsOnWithoutNotify(on);
        toggle.SetGroup(group);
        // The name is copied into a string because the listener outlives this call.
        std::string id = name;
        toggle.onValueChanged().AddListener([this, id](bool v) { log.push_back(id + (v ? "+" : "-")); });
        return toggle;
    }
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    Canvas& canvas = MakeCanvas();
    auto& group = canvas.gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", canvas, {-200, 0}, &group);
    Toggle& b = MakeToggle("b", canvas, {0, 0}, &group);
    Toggle& c = MakeToggle("c", canvas, {200, 0}, &group);
    tw.Step();
    // None was on: the group's start turns the first on.
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    EXPECT_EQ(a.graphic()->rendererTint().a, 1);
    EXPECT_EQ(b.graphic()->rendererTint().a, 0);

    log.clear();
    // The canvas centre lies at (500, 1000) on the screen, so a box placed at {0, 0} is hit there.
    EventSystem::Current().Tap({500, 1000});  // b
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());

    // Clicking the one that is on can't switch the group off, and says nothing.
    log.clear();
    EventSystem::Current().Tap({500, 1000});
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(log.empty());

    // Without notify nobody hears, the others still switch off.
    c.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    // b was on until now, and it was switched off by c without a log entry of its own.
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&c});

    // With this allowed, the last toggle that is on may be turned off, leaving the group with
    // none.
    group.SetAllowSwitchOff(true);
    c.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"c-"}));

    // A disabled toggle leaves the group; turning it on touches no one else.
    c.SetEnabled(false);
    b.SetIsOn(true);
    c.SetIsOn(true);
    EXPECT_TRUE(b.isOn());
    // a and b remain. c can be on at the same time as b because it is no longer counted as a
    // member.
    EXPECT_EQ(group.toggles().size(), 2u);
}

TEST_F(ControlsTest, ToggleGroupStartLeavesOnlyTheFirstOfSeveralOn) {
    Canvas& canvas = MakeCanvas();
    auto& group = canvas.gameObject().AddComponent<ToggleGroup>();
    // Having none on would now be fine, but two on still breaks the group's rule, so its start has
    // to settle it.
    group.SetAllowSwitchOff(true);
    group.SetEnabled(false);
    Toggle& a = MakeToggle("a", canvas, {-200, 0}, &group);
    Toggle& b = MakeToggle("b", canvas, {0, 0}, &group);
    // While the group is off its toggles don't exclude each other.
    a.SetIsOn(true);
    b.SetIsOn(true);
    group.SetEnabled(true);
    // The group starts in this step and keeps a, which joined before b.
    tw.Step();
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(b.isOn());
}

TEST_F(ControlsTest, ToggleOutlivesItsGroup) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder = MakeBox("group", canvas, {10, 10});
    auto& group = holder.gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", canvas, {-200, 0}, &group, true);
    Destroy(holder.gameObject());
    tw.Step();
    EXPECT_EQ(a.group(), nullptr);
    a.SetEnabled(false);  // leaves a group that is gone
    a.SetEnabled(true);
    // While the group lived, a was its single toggle and was on. With the group gone nothing holds
    // it there, so it can be switched off.
    a.SetIsOn(false);
    EXPECT_FALSE(a.isOn());
}

TEST_F(ControlsTest, SliderClampsAndNotifiesOnlyRealChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeBox("slider", canvas, {400, 40});
    auto& slider = rt.gameObject().AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });
    slider.SetMaxValue(10);

    struct Step {
        float set;
        bool notify;
        float expected;
        bool heard;
    };
    // The rows build on each other: the second expects no call because the first left the value at
    // 10, and the last leaves 4.5 for the rounding below.
    const Step steps[] = {
        {12, true, 10, true},      // clamped to the maximum
        {10, true, 10, false},     // no change, no call
        {-3, false, 0, false},     // clamped, silently
        {4.5f, true, 4.5f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        seen.clear();
        if (s.notify) slider.SetValue(s.set);
        else slider.SetValueWithoutNotify(s.set);
        EXPECT_EQ(slider.value(), s.expected);
        // When a call is expected there must be exactly one, and it carries the clamped value, 10
        // for an input of 12, not the value passed in.
        EXPECT_EQ(seen, s.heard ? std::vector<float>{s.expected} : std::vector<float>{});
    }
    // Whole numbers round halves to even; a smaller range re-clamps with a notification.
    seen.clear();
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.value(), 4);
    slider.SetMaxValue(3);
    EXPECT_EQ(slider.value(), 3);
    // 4.5 rounds to 4, then the new maximum cuts it to 3; both changes are heard.
    EXPECT_EQ(seen, (std::vector<float>{4, 3}));
    EXPECT_EQ(slider.normalizedValue(), 1);
    // Minimum and maximum are now both 3, so the usual (value - min) / (max - min) would divide 0
    // by 0.
    slider.SetMinValue(3);
    EXPECT_EQ(slider.normalizedValue(), 0);  // an empty range reads as 0
}

TEST_F(ControlsTest, ButtonListenersCanBeRemovedAndMayThrow) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeBox("button", canvas, {100, 100});
    rt.gameObject().AddComponent<Image>();
    auto& button = rt.gameObject().AddComponent<Button>();
    int first = 0, second = 0;
    EventHandle h = button.onClick().AddListener([&first] { ++first; });
    // Placed between two counting listeners, so the second counter shows that a throw is logged
    // and doesn't stop the listeners after it.
    button.onClick().AddListener([] { throw std::runtime_error("broken listener"); });
    button.onClick().AddListener([&second] { ++second; });
    testing_support::LogCapture capture;
    button.Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(capture.Contains("broken listener"));
    // The handle picks out one listener. The other two stay, so the throwing one runs again on the
    // next press while the first count stays at 1.
    button.onClick().RemoveListener(h);
    button.Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // An inactive button does nothing, even when pressed from code.
    rt.gameObject().SetActive(false);
    button.Press();
    EXPECT_EQ(second, 2);
}

}  // namespace
