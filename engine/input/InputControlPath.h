#pragma once
// Binding paths ("<Keyboard>/w", "<Gamepad>/leftStick", "<Mouse>/leftButton")
// resolved to the controls of the InputSystem, the processors written beside
// them ("stickDeadzone(min=0.2,max=0.9),normalizeVector2"), and reading a
// control's value in the current frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class InputSystem;

enum class InputDevice { Keyboard, Mouse, Gamepad };

enum class InputControlKind {
    Key,             // index: KeyCode
    MouseButton,     // index: 0 left, 1 right, 2 middle, 3 back, 4 forward
    MousePosition,
    MouseScroll,
    Stick,           // index: 0 left, 1 right
    StickAxis,       // index as Stick; axis 0 x, 1 y
    StickDirection,  // index as Stick; axis 0 up, 1 down, 2 left, 3 right
    Trigger,         // index: 0 left, 1 right
    GamepadButton,   // index: GamepadButton
    Dpad,
};

struct InputControlRef {
    InputDevice device = InputDevice::Keyboard;
    InputControlKind kind = InputControlKind::Key;
    int index = 0;
    int axis = 0;
    bool isVector() const;
};

// Nothing, with `error` saying why, when the path names no control we have.
std::optional<InputControlRef> ParseControlPath(std::string_view path, std::string* error);

// A value as controls and actions carry it: a 2D vector, or a scalar in x.
struct InputValue {
    glm::vec2 v{0};
    bool isVector = false;
    float magnitude() const;
    bool operator==(const InputValue&) const = default;
};

// Sticks are read through a radial dead zone: below `min` they read exactly
// zero, above `max` full length, rescaled in between.
struct StickDeadzone {
    float min = 0.125f;
    float max = 0.925f;
};
glm::vec2 ApplyRadialDeadzone(glm::vec2 stick, StickDeadzone zone);

struct InputProcessor {
    enum class Kind { StickDeadzone, AxisDeadzone, NormalizeVector2, InvertVector2, ScaleVector2, Scale, Invert, Clamp };
    Kind kind = Kind::Scale;
    float a = 0;  // min, x or factor
    float b = 0;  // max or y
};
// Nothing, with `error` saying why, for an unknown processor or parameter.
std::optional<std::vector<InputProcessor>> ParseProcessors(std::string_view text, std::string* error);
InputValue ApplyProcessors(InputValue value, const std::vector<InputProcessor>& processors);

// The control's value this frame. Sticks go through `zone` unless
// `rawSticks` (a binding with its own stick dead zone). A gamepad control
// reads every connected pad and gives the one pushed furthest.
InputValue ReadControl(const InputControlRef& control, const InputSystem& input, StickDeadzone zone, bool rawSticks);

}  // namespace engine
