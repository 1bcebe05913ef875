/*
 * The controls are built on the first enable and kept through disabling, so later enables only
 * switch the map back on.
 */
#include "player/input/InputReader.h"

void InputReader::OnEnable() {
    if (!_controls) {
        _controls = std::make_unique<Controls>();
        _controls->Player().SetCallbacks(this);
    }
    _controls->Player().Enable();
}

void InputReader::OnDisable() {
    if (_controls) _controls->Player().Disable();
}

void InputReader::OnMove(const engine::InputActionCallbackContext& context) {
    if (_input) _input->UpdateInput(context.ReadValue<glm::vec2>());
}
