#pragma once
// Copies the on-screen joystick's direction into the movement channel every
// frame. The advanced binder copies only while the joystick is pressed and
// writes zero once after a release, leaving the channel to the keys and the
// gamepad otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/input/Joystick.h"
#include "player/input/JoystickInputSO.h"

class JoystickInputBinder : public engine::Behaviour {
public:
    void ResetInput();

    void OnEnable() override { ResetInput(); }
    void OnDisable() override { ResetInput(); }
    void Update() override;

    void Bind(Joystick* joystick, JoystickInputSO* input) {
        _joystick.Reset(joystick);
        _input = input;
    }

    static void Reflect(engine::TypeBuilder<JoystickInputBinder>& t) {
        t.Field("_joystick", &JoystickInputBinder::_joystick).Field("_input", &JoystickInputBinder::_input);
    }

protected:
    engine::Ref<Joystick> _joystick;
    JoystickInputSO* _input = nullptr;
};

class AdvancedJoystickInputBinder : public JoystickInputBinder {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<AdvancedJoystickInputBinder>& t) {
        t.Base<JoystickInputBinder>("JoystickInputBinder");
    }

private:
    bool _frameElapsed = false;
};
