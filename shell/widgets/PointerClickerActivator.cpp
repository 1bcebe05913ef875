/*
 * The finger and the button are handled separately, and an unset one is skipped.
 */
#include "shell/widgets/PointerClickerActivator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void PointerClickerActivator::Activate() {
    if (_fingerClickAnimation) _fingerClickAnimation->SetActive(true);
    if (!_buttonTransform) return;
    // Keeps a second Activate from running two loops on one scale.
    engine::Tween::Kill(_buttonTransform.get());
    _buttonScaleSettings.CreateTween(*_buttonTransform).SetLoops(-1, engine::LoopType::Yoyo);
}

void PointerClickerActivator::Deactivate() {
    if (_fingerClickAnimation) _fingerClickAnimation->SetActive(false);
    if (!_buttonTransform) return;
    engine::Tween::Kill(_buttonTransform.get());
    // The loop may be cut off at any size.
    _buttonTransform->SetLocalScale(glm::vec3(1));
}
