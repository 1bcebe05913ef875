#pragma once
// Steers a direction mover with the movement channel: below the input
// threshold it stops; otherwise it moves along the stick (turned by the
// main camera's heading) at no less than the minimum intensity.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/CharacterControllerDirection.h"
#include "player/input/JoystickInputSO.h"

class DirectionalMovementInputProvider : public engine::Behaviour {
public:
    CharacterControllerDirectionBase* Target() const { return _target.get(); }
    void SetTarget(CharacterControllerDirectionBase* target) { _target.Reset(target); }
    void SetInput(JoystickInputSO* input) { _input = input; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<DirectionalMovementInputProvider>& t) {
        using P = DirectionalMovementInputProvider;
        t.Field("_input", &P::_input)
            .Field("_target", &P::_target)
            .Field("_accountForCameraRotation", &P::_accountForCameraRotation)
            .Field("_inputThreshold", &P::_inputThreshold)
            .Field("_minMoveIntensity", &P::_minMoveIntensity);
    }

private:
    JoystickInputSO* _input = nullptr;
    engine::Ref<CharacterControllerDirectionBase> _target;
    bool _accountForCameraRotation = true;
    float _inputThreshold = 0.1f;
    float _minMoveIntensity = 1;
};
