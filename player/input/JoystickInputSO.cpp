/*
 * The flag only reports the dead zone; Direction keeps the raw input.
 */
#include "player/input/JoystickInputSO.h"

void JoystickInputSO::UpdateInput(glm::vec2 input) {
    Direction = input;
    const float magnitude = glm::length(input);
    _inDeadZone = _useDeadZone && magnitude > 0.0f && magnitude <= _deadZone;
}
