#pragma once
// Feeds a mover's current speed into one float of an animator every frame
// (walk cycles of customers, assistants and the tractor).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/MovementInterfaces.h"

class CharacterAnimationController : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CharacterAnimationController>& t) {
        using C = CharacterAnimationController;
        t.Field("_animator", &C::_animator)
            .Field("_characterControllerObject", &C::_characterControllerObject)
            .Field("_speedParameterName", &C::_speedParameterName);
    }

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _characterControllerObject;
    std::string _speedParameterName = "MoveSpeed";
    ICharacterMovementController* _characterController = nullptr;
    engine::Ref<engine::Component> _characterControllerComponent;
    int _speedParameterHash = 0;
};
