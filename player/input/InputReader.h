#pragma once
// The player's keyboard and gamepad reader: receives the "Player" map's
// Move callbacks and writes each value into the movement channel (a release
// writes zero). Also keeps how long movement input has been held, for the
// player's animated mover.
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "player/input/Controls.h"
#include "player/input/JoystickInputSO.h"

class InputReader : public engine::Behaviour, public Controls::IPlayerActions {
public:
    glm::vec2 MoveComposite() const { return _input ? _input->Direction : glm::vec2(0.0f); }
    bool InDeadZone() const { return _input && _input->InDeadZone(); }
    float DeadZone() const { return _input ? _input->DeadZone() : 0.0f; }
    bool MovementInputDetected() const { return glm::length(MoveComposite()) > 0.0f; }
    float MovementInputDuration() const { return _movementInputDuration; }
    void SetMovementInputDuration(float seconds) { _movementInputDuration = seconds; }
    JoystickInputSO* Input() const { return _input; }
    void SetInput(JoystickInputSO* input) { _input = input; }
    Controls* GetControls() const { return _controls.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnMove(const engine::InputActionCallbackContext& context) override;

    static void Reflect(engine::TypeBuilder<InputReader>& t) {
        t.Implements("IPlayerActions").Field("_input", &InputReader::_input);
    }

private:
    JoystickInputSO* _input = nullptr;
    std::unique_ptr<Controls> _controls;
    float _movementInputDuration = 0;
};
