/*
 * Turns binding text into control references and processor lists, and uses those to produce input
 * values. ParseControlPath and ParseProcessors do the string work and report failure through an
 * empty optional plus an error text, so that ReadControl and ApplyProcessors handle only enums and
 * numbers. ReadControl takes the current state from InputSystem and folds the connected gamepads
 * into one value, which ApplyProcessors can then reshape. No state is kept between calls. What
 * `index` and `axis` mean depends on `kind`, so the parser and the reader must keep the same
 * numbering.
 */
#include "engine/input/InputControlPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"

#include "engine/platform/TextUtil.h"

namespace engine {

namespace {

// Layouts of gamepads by their maker: every one reads as a gamepad here.
bool IsGamepadLayout(const std::string& device) {
    // The names are compared in lower case, so the caller has to lower the device name first, as
    // ParseControlPath does.
    return device == "gamepad" || device == "dualshockgamepad" || device == "dualsensegamepadhid" ||
           device == "xinputcontroller" || device == "switchprocontrollerhid";
}

// Works on the size of x and puts the sign back at the end. With min 0.125 and max 0.925, x =
// -0.525 gives (0.525 - 0.125) / 0.8 = 0.5, returned as -0.5. The rescaling makes the output start
// from 0 at min instead of jumping there.
float AxisDeadzone(float x, float min, float max) {
    const float a = std::abs(x);
    if (a < min) return 0;
    if (a >= max) return std::copysign(1.0f, x);
    return std::copysign((a - min) / (max - min), x);
}

// The pad value pushed furthest over every connected gamepad.
template <class F> InputValue Strongest(const InputSystem& input, bool vector, F read) {
    // With no pad connected this stays zero, but isVector is already set, so the caller still gets
    // the shape its control promises.
    InputValue best;
    best.isVector = vector;
    bool any = false;
    for (int slot = 0; slot < InputSystem::kMaxGamepads; ++slot) {
        const GamepadState& pad = input.gamepad(slot);
        if (!pad.connected) continue;
        InputValue v = read(pad);
        // The first connected pad is always taken, and a later one replaces it only when strictly
        // stronger, so a tie keeps the lower slot. Magnitude ignores sign: an axis at -0.9 beats
        // one at 0.4 and keeps its minus.
        if (!any || v.magnitude() > best.magnitude()) best = v;
        any = true;
    }
    return best;
}

float Button(bool down) { return down ? 1.0f : 0.0f; }

}  // namespace

// The kinds named here must be the ones for which ReadControl returns a value with isVector set;
// the others are scalars in x.
bool InputControlRef::isVector() const {
    return kind == InputControlKind::MousePosition || kind == InputControlKind::MouseScroll ||
           kind == InputControlKind::Stick || kind == InputControlKind::Dpad;
}

// A scalar is measured by x alone, without its sign, so that Strongest can compare pushes in
// opposite directions.
float InputValue::magnitude() const { return isVector ? glm::length(v) : std::abs(v.x); }

std::optional<InputControlRef> ParseControlPath(std::string_view path, std::string* error) {
    // Every failure leaves through here. The error pointer may be null, in which case the reason
    // is dropped.
    auto fail = [&](std::string why) -> std::optional<InputControlRef> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const size_t close = path.find('>');
    // The order of these tests matters: npos is ruled out before close + 1 is used, and the length
    // is checked before path[close + 1] is read.
    if (path.empty() || path[0] != '<' || close == std::string_view::npos || close + 1 >= path.size() ||
        path[close + 1] != '/')
        return fail("a binding path is \"<Device>/control\", got \"" + std::string(path) + "\"");
    // Both halves are lowered, so paths match in any case. For "<Gamepad>/leftStick" the '>' is at
    // 8, the device is the 7 characters from 1, and the control starts at 10. Error texts quote
    // the original spelling from `path`.
    const std::string device = AsciiLower(path.substr(1, close - 1));
    const std::string control = AsciiLower(path.substr(close + 2));
    InputControlRef ref;
    if (device == "keyboard") {
        auto key = ParseKeyCode(control);
        // KeyCode::None parses as a code but stands for no key, so a binding to it is refused like
        // an unknown name.
        if (!key || *key == KeyCode::None) return fail("no key \"" + std::string(path.substr(close + 2)) + "\"");
        ref.device = InputDevice::Keyboard;
        ref.kind = InputControlKind::Key;
        ref.index = static_cast<int>(*key);
        return ref;
    }
    if (device == "mouse") {
        ref.device = InputDevice::Mouse;
        // The position in this array becomes `index`, which ReadControl hands to GetMouseButton,
        // so the order must not change.
        constexpr const char* kButtons[] = {"leftbutton", "rightbutton", "middlebutton", "backbutton", "forwardbutton"};
        for (int i = 0; i < 5; ++i)
            if (control == kButtons[i]) {
                ref.kind = InputControlKind::MouseButton;
                ref.index = i;
                return ref;
            }
        if (control == "position") ref.kind = InputControlKind::MousePosition;
        else if (control == "scroll") ref.kind = InputControlKind::MouseScroll;
        else return fail("no mouse control \"" + std::string(path.substr(close + 2)) + "\"");
        return ref;
    }
    if (IsGamepadLayout(device)) {
        ref.device = InputDevice::Gamepad;
        for (int stick = 0; stick < 2; ++stick) {
            const std::string name = stick == 0 ? "leftstick" : "rightstick";
            // A prefix match covers the whole stick, its axes, its directions and its press. Once
            // a name starts with a stick's name it is settled inside this block and never reaches
            // ParseGamepadButton.
            if (!control.starts_with(name)) continue;
            ref.index = stick;
            const std::string rest = control.substr(name.size());
            constexpr const char* kAxes[] = {"/x", "/y"};
            // The position here becomes `axis`, and ReadControl picks the sign and component from
            // it: 0 up, 1 down, 2 left, 3 right.
            constexpr const char* kDirections[] = {"/up", "/down", "/left", "/right"};
            if (rest.empty()) {
                ref.kind = InputControlKind::Stick;
                return ref;
            }
            for (int a = 0; a < 2; ++a)
                if (rest == kAxes[a]) {
                    ref.kind = InputControlKind::StickAxis;
                    ref.axis = a;
                    return ref;
                }
            for (int d = 0; d < 4; ++d)
                if (rest == kDirections[d]) {
                    ref.kind = InputControlKind::StickDirection;
                    ref.axis = d;
                    return ref;
                }
            // The press has no slash, as in "leftStickPress". It is a button, so `index` is
            // overwritten: it held the stick's number and now holds a GamepadButton.
            if (rest == "press") {
                ref.kind = InputControlKind::GamepadButton;
                ref.index = static_cast<int>(stick == 0 ? GamepadButton::LeftStickPress : GamepadButton::RightStickPress);
                return ref;
            }
            return fail("no stick control \"" + std::string(path.substr(close + 2)) + "\"");
        }
        // Matched before the button names, so these two paths give the analog pull rather than an
        // on or off button.
        if (control == "lefttrigger" || control == "righttrigger") {
            ref.kind = InputControlKind::Trigger;
            ref.index = control == "lefttrigger" ? 0 : 1;
            return ref;
        }
        if (control == "dpad") {
            ref.kind = InputControlKind::Dpad;
            return ref;
        }
        auto button = ParseGamepadButton(control);
        if (!button) return fail("no gamepad control \"" + std::string(path.substr(close + 2)) + "\"");
        ref.kind = InputControlKind::GamepadButton;
        ref.index = static_cast<int>(*button);
        return ref;
    }
    return fail("no device \"" + std::string(path.substr(0, close + 1)) + "\"");
}

// Scales the length and leaves the direction alone. With a zone of 0.1 to 0.6, (0.3, 0.4) has
// length 0.5, which maps to 0.4 / 0.5 = 0.8, giving (0.48, 0.64).
glm::vec2 ApplyRadialDeadzone(glm::vec2 stick, StickDeadzone zone) {
    const float m = glm::length(stick);
    // Written as a negated "greater than" so that a NaN length also reads as zero. For a min of 0
    // or more it also keeps a centred stick away from the divisions by m below.
    if (!(m > zone.min)) return glm::vec2(0);
    if (m >= zone.max) return stick / m;
    return stick / m * ((m - zone.min) / (zone.max - zone.min));
}

// Processor and parameter names are case-sensitive, unlike control paths. Empty text gives an
// empty list, which is a success and not a failure.
std::optional<std::vector<InputProcessor>> ParseProcessors(std::string_view text, std::string* error) {
    std::vector<InputProcessor> out;
    auto fail = [&](std::string why) -> std::optional<std::vector<InputProcessor>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        // One entry: name or name(key=value,...), entries split by commas outside parentheses.
        size_t end = pos;
        int depth = 0;
        // Commas count as separators only at depth 0, so "stickDeadzone(min=0.2,max=0.9),invert"
        // splits into two entries, not three.
        while (end < text.size() && (depth > 0 || text[end] != ',')) {
            if (text[end] == '(') ++depth;
            if (text[end] == ')') --depth;
            ++end;
        }
        const std::string_view entry = TrimAscii(text.substr(pos, end - pos));
        // Steps over the comma. After the last entry this lies past the end of the text, which
        // simply ends the loop.
        pos = end + 1;
        if (entry.empty()) continue;
        const size_t open = entry.find('(');
        const std::string name(TrimAscii(entry.substr(0, open)));
        std::vector<std::pair<std::string, float>> params;
        if (open != std::string_view::npos) {
            if (entry.back() != ')') return fail("processor \"" + std::string(entry) + "\" lacks its ')'");
            // Takes what lies between the parentheses: "scale(factor=2)" has 15 characters with
            // '(' at 5, so 15 - 5 - 2 = 8 characters remain, "factor=2".
            std::string_view list = entry.substr(open + 1, entry.size() - open - 2);
            while (!list.empty()) {
                const size_t comma = list.find(',');
                const std::string_view item = TrimAscii(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
                const size_t eq = item.find('=');
                if (eq == std::string_view::npos) return fail("processor parameter \"" + std::string(item) + "\" is not key=value");
                const std::string key(TrimAscii(item.substr(0, eq)));
                const std::string_view valueText = TrimAscii(item.substr(eq + 1));
                float value = 0;
                if (valueText == "true") value = 1;
                else if (valueText == "false") value = 0;
                else {
                    auto [ptr, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
                    // The number must fill the whole text: "0.5f" stops early at the 'f' and is
                    // refused, and an empty value fails as well.
                    if (ec != std::errc() || ptr != valueText.data() + valueText.size())
                        return fail("processor parameter \"" + key + "\" is not a number");
                }
                params.emplace_back(key, value);
            }
        }
        InputProcessor p;
        // Maps each allowed parameter name to the field of `p` it sets. The pointers aim into this
        // local, so `p` is filled completely before it is copied into the list.
        std::vector<std::pair<const char*, float*>> accepted;
        if (name == "stickDeadzone" || name == "axisDeadzone") {
            p.kind = name == "stickDeadzone" ? InputProcessor::Kind::StickDeadzone : InputProcessor::Kind::AxisDeadzone;
            // Omitted limits take the same defaults as the engine's own stick dead zone, 0.125 and
            // 0.925.
            p.a = StickDeadzone{}.min;
            p.b = StickDeadzone{}.max;
            accepted = {{"min", &p.a}, {"max", &p.b}};
        } else if (name == "normalizeVector2") {
            p.kind = InputProcessor::Kind::NormalizeVector2;
        } else if (name == "invertVector2") {
            p.kind = InputProcessor::Kind::InvertVector2;
            // Both flags start on, so a bare "invertVector2" flips both axes and
            // "invertVector2(invertX=false)" flips only y.
            p.a = p.b = 1;
            accepted = {{"invertX", &p.a}, {"invertY", &p.b}};
        } else if (name == "scaleVector2") {
            p.kind = InputProcessor::Kind::ScaleVector2;
            p.a = p.b = 1;
            accepted = {{"x", &p.a}, {"y", &p.b}};
        } else if (name == "scale") {
            p.kind = InputProcessor::Kind::Scale;
            p.a = 1;
            accepted = {{"factor", &p.a}};
        } else if (name == "invert") {
            p.kind = InputProcessor::Kind::Invert;
        } else if (name == "clamp") {
            p.kind = InputProcessor::Kind::Clamp;
            p.a = 0;
            p.b = 1;
            accepted = {{"min", &p.a}, {"max", &p.b}};
        } else {
            return fail("no processor \"" + name + "\"");
        }
        // Parameters are applied in written order over the defaults, so a repeated key keeps its
        // last value.
        for (const auto& [key, value] : params) {
            auto it = std::find_if(accepted.begin(), accepted.end(), [&](const auto& a) { return key == a.first; });
            if (it == accepted.end()) return fail("processor \"" + name + "\" has no parameter \"" + key + "\"");
            *it->second = value;
        }
        // Checked after the defaults are merged: "stickDeadzone(min=0.95)" fails because max is
        // still 0.925. The negated form rejects NaN limits too.
        if ((p.kind == InputProcessor::Kind::StickDeadzone || p.kind == InputProcessor::Kind::AxisDeadzone) &&
            !(p.a >= 0 && p.b > p.a))
            return fail("processor \"" + name + "\" needs 0 <= min < max");
        out.push_back(p);
    }
    return out;
}

// Processors run in list order, and the order changes the result: 0.8 through scale(factor=2) and
// then clamp gives 1, while clamp first gives 1.6.
InputValue ApplyProcessors(InputValue value, const std::vector<InputProcessor>& processors) {
    for (const InputProcessor& p : processors) {
        switch (p.kind) {
            case InputProcessor::Kind::StickDeadzone:
                if (value.isVector) value.v = ApplyRadialDeadzone(value.v, {p.a, p.b});
                else value.v.x = AxisDeadzone(value.v.x, p.a, p.b);
                break;
            // Each axis is cut on its own, unlike the radial zone. With the default limits (0.1,
            // 0.9) becomes about (0, 0.97), which pulls a slightly slanted push onto the axis.
            case InputProcessor::Kind::AxisDeadzone:
                value.v.x = AxisDeadzone(value.v.x, p.a, p.b);
                if (value.isVector) value.v.y = AxisDeadzone(value.v.y, p.a, p.b);
                break;
            case InputProcessor::Kind::NormalizeVector2:
                // A zero value has no direction and stays as it is. A scalar other than zero ends
                // up as 1 or -1.
                if (const float m = glm::length(value.v); m > 0) value.v /= m;
                break;
            case InputProcessor::Kind::InvertVector2:
                if (p.a != 0) value.v.x = -value.v.x;
                if (p.b != 0) value.v.y = -value.v.y;
                break;
            case InputProcessor::Kind::ScaleVector2:
                value.v *= glm::vec2(p.a, p.b);
                break;
            case InputProcessor::Kind::Scale:
                value.v *= p.a;
                break;
            case InputProcessor::Kind::Invert:
                value.v = -value.v;
                break;
            case InputProcessor::Kind::Clamp:
                value.v.x = std::clamp(value.v.x, p.a, p.b);
                break;
        }
    }
    return value;
}

InputValue ReadControl(const InputControlRef& c, const InputSystem& input, StickDeadzone zone, bool rawSticks) {
    auto stickOf = [&](const GamepadState& pad) {
        const glm::vec2 raw = c.index == 0 ? pad.leftStick : pad.rightStick;
        // The dead zone is applied to the whole stick before an axis or direction is picked from
        // it. With the default zone, x = 0.1 beside y = 0.5 still reads about 0.09, although 0.1
        // alone would read zero.
        return rawSticks ? raw : ApplyRadialDeadzone(raw, zone);
    };
    switch (c.kind) {
        case InputControlKind::Key:
            return {glm::vec2(Button(input.GetKey(static_cast<KeyCode>(c.index))), 0), false};
        case InputControlKind::MouseButton:
            return {glm::vec2(Button(input.GetMouseButton(c.index)), 0), false};
        case InputControlKind::MousePosition:
            return {input.mousePosition(), true};
        case InputControlKind::MouseScroll:
            return {input.mouseScrollDelta(), true};
        case InputControlKind::Stick:
            return Strongest(input, true, [&](const GamepadState& pad) { return InputValue{stickOf(pad), true}; });
        case InputControlKind::StickAxis:
            return Strongest(input, false, [&](const GamepadState& pad) {
                return InputValue{glm::vec2(stickOf(pad)[c.axis], 0), false};
            });
        case InputControlKind::StickDirection:
            return Strongest(input, false, [&](const GamepadState& pad) {
                const glm::vec2 s = stickOf(pad);
                // Turns the chosen direction into a positive number, and the max below cuts the
                // opposite half to zero: a stick y of -0.7 gives 0.7 for down and 0 for up.
                const float v = c.axis == 0 ? s.y : c.axis == 1 ? -s.y : c.axis == 2 ? -s.x : s.x;
                return InputValue{glm::vec2(std::max(v, 0.0f), 0), false};
            });
        case InputControlKind::Trigger:
            return Strongest(input, false, [&](const GamepadState& pad) {
                return InputValue{glm::vec2(c.index == 0 ? pad.leftTrigger : pad.rightTrigger, 0), false};
            });
        case InputControlKind::GamepadButton:
            return Strongest(input, false, [&](const GamepadState& pad) {
                return InputValue{glm::vec2(Button(pad.GetButton(static_cast<GamepadButton>(c.index))), 0), false};
            });
        case InputControlKind::Dpad:
            return Strongest(input, true, [&](const GamepadState& pad) {
                // Opposite buttons held together cancel to 0. A diagonal gives (1, 1), whose
                // length is about 1.41, so it is longer than a full stick push.
                const float x = Button(pad.GetButton(GamepadButton::DpadRight)) - Button(pad.GetButton(GamepadButton::DpadLeft));
                const float y = Button(pad.GetButton(GamepadButton::DpadUp)) - Button(pad.GetButton(GamepadButton::DpadDown));
                return InputValue{glm::vec2(x, y), true};
            });
    }
    return {};
}

}  // namespace engine
