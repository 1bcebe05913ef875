/*
 * Both binders push the joystick's direction into the shared input asset; the advanced one does so
 * only when it has something to report.
 */
#include "player/input/JoystickInputBinder.h"

void JoystickInputBinder::ResetInput() {
    if (_input) _input->UpdateInput({0.0f, 0.0f});
}

void JoystickInputBinder::Update() {
    if (_joystick && _input) _input->UpdateInput(_joystick->Direction());
}

void AdvancedJoystickInputBinder::Update() {
    if (!_joystick || !_input) return;
    if (_joystick->InputDetected()) {
        _input->UpdateInput(_joystick->Direction());
        _frameElapsed = false;
    } else if (!_frameElapsed) {
        // The flag starts out false, so the first idle update also writes zero once.
        _input->UpdateInput({0.0f, 0.0f});
        _frameElapsed = true;
    }
}
