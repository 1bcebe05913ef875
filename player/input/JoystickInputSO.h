#pragma once
// The one movement channel: every input source (on-screen joystick, keys,
// gamepad) writes its 2D direction here, and the movers, the booster and
// the footsteps read only this. Shared as a data asset, so it keeps its
// direction across scenes.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

class JoystickInputSO : public engine::DataAsset {
public:
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    bool UseDeadZone() const { return _useDeadZone; }
    void SetUseDeadZone(bool use) { _useDeadZone = use; }
    bool InDeadZone() const { return _inDeadZone; }

    glm::vec2 Direction{0.0f};
    float Horizontal() const { return Direction.x; }
    float Vertical() const { return Direction.y; }
    bool HasInput() const { return glm::dot(Direction, Direction) >= 9.9999994e-11f; }

    // What input sources call: stores the direction and evaluates the dead zone.
    void UpdateInput(glm::vec2 input);

    static void Reflect(engine::TypeBuilder<JoystickInputSO>& t) {
        t.Field("_deadZone", &JoystickInputSO::_deadZone).Field("_useDeadZone", &JoystickInputSO::_useDeadZone);
    }

private:
    float _deadZone = 0.1f;
    bool _useDeadZone = false;
    bool _inDeadZone = false;
};
