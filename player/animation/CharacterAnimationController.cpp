/*
 * Copies a mover's speed into an animator float each frame, using the mover found in Awake and the
 * parameter hash made in Start.
 */
#include "player/animation/CharacterAnimationController.h"

#include "engine/core/GameObject.h"

void CharacterAnimationController::Awake() {
    if (engine::GameObject* holder = _characterControllerObject.get()) {
        _characterController = holder->GetComponent<ICharacterMovementController>();
        // The raw interface pointer cannot tell when the mover is destroyed. This reference can,
        // so Update tests it before using the pointer.
        _characterControllerComponent.Reset(dynamic_cast<engine::Component*>(_characterController));
    }
}

void CharacterAnimationController::Start() { _speedParameterHash = engine::Animator::StringToHash(_speedParameterName); }

void CharacterAnimationController::Update() {
    // The mover may live on another object that goes first.
    if (!_animator || !_characterControllerComponent) return;
    _animator->SetFloat(_speedParameterHash, _characterController->CurrentMoveSpeed());
}
