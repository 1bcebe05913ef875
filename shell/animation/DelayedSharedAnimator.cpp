/*
 * Enabling and disabling register and unregister this object with the shared animation, which owns
 * the tween; Animate merely waits in a routine and then asks for a restart.
 */
#include "shell/animation/DelayedSharedAnimator.h"

void DelayedSharedAnimator::OnEnable() {
    if (_animation) _animation->RegisterAnimatedObject(*this);
}

void DelayedSharedAnimator::OnDisable() {
    if (_animation) _animation->UnregisterAnimatedObject(*this);
}

void DelayedSharedAnimator::Start() { _waitDuration = _delay; }

void DelayedSharedAnimator::Animate() {
    if (_animation) StartRoutine(AnimateAfterDelay());
}

engine::Routine DelayedSharedAnimator::AnimateAfterDelay() {
    co_await engine::WaitSeconds(_waitDuration);
    if (_animation) _animation->Animate(*this);
}
