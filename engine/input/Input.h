#pragma once
// Static facade over the running engine's input, for game code:
//   if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ...
//   for (const engine::Touch& t : engine::Input::touches()) ...
#include "engine/input/InputSystem.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key) { return S().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return S().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return S().GetKeyUp(key); }
    static bool anyKey() { return S().anyKey(); }
    static bool anyKeyDown() { return S().anyKeyDown(); }
    static bool keyboardPresent() { return S().keyboardPresent(); }

    static glm::vec2 mousePosition() { return S().mousePosition(); }
    static glm::vec2 mouseScrollDelta() { return S().mouseScrollDelta(); }
    static bool GetMouseButton(int button) { return S().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return S().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return S().GetMouseButtonUp(button); }

    static int touchCount() { return S().touchCount(); }
    // A touch of this frame; index must be below touchCount().
    static const Touch& GetTouch(int index) { return S().touches().at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return S().touches(); }

    static const GamepadState* gamepad() { return S().currentGamepad(); }

private:
    static InputSystem& S() { return InputSystem::Current(); }
};

}  // namespace engine
