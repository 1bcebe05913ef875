/*
 * Two separate motions make up the pointer: this object's transform is put at the target, and the
 * arrow's local position is tweened up and down. Update touches only the first, so following a
 * target does not disturb the bob.
 */
#include "shell/attention/WorldSpaceAttentionPointer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void WorldSpaceAttentionPointer::SetTarget(const AttentionPointerSettings& settings) {
    _followTarget = settings.Follow;
    _targetTransform = settings.TargetTransform;
    engine::Transform* target = _targetTransform.get();
    if (_animatedPointerTransform) _animatedPointerTransform->gameObject().SetActive(target != nullptr);
    // A bob left from an earlier target would fight the new one over the arrow's local position,
    // so it is killed first, even when the new target is null.
    StopArrow();
    if (!target) return;
    transform().SetPosition(target->position());
    SetTextShown(!settings.Text.empty());
    if (_attentionText && !settings.Text.empty()) _attentionText->SetText(settings.Text);
    if (engine::Transform* arrow = _animatedPointerTransform.get()) {
        // Puts the arrow back at its starting point, as a killed tween can leave it midway. With
        // an offset of (0, 2, 0) and the default _animationOffset it swings between local heights
        // 2 and 3.
        arrow->SetLocalPosition(settings.PointerOffset);
        engine::Tween::LocalMove(*arrow, settings.PointerOffset + _animationOffset, _animationDuration)
            .SetEase(_animationEase)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void WorldSpaceAttentionPointer::ClearTarget() {
    _targetTransform.Reset(nullptr);
    SetTextShown(false);
    if (_animatedPointerTransform) _animatedPointerTransform->gameObject().SetActive(false);
    StopArrow();
}

void WorldSpaceAttentionPointer::Update() {
    // Without Follow the pointer stays where the target stood when SetTarget ran.
    if (!_followTarget) return;
    if (engine::Transform* target = _targetTransform.get()) transform().SetPosition(target->position());
}

void WorldSpaceAttentionPointer::StopArrow() {
    if (_animatedPointerTransform) engine::Tween::Kill(_animatedPointerTransform.get());
}

void WorldSpaceAttentionPointer::SetTextShown(bool shown) {
    if (_attentionText) _attentionText->gameObject().SetActive(shown);
}
