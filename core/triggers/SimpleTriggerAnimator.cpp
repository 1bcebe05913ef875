/*
 * Counts the objects inside a trigger through a subscription made in Start, and plays a scale
 * tween when the count reaches 1 or 0.
 */
#include "core/triggers/SimpleTriggerAnimator.h"

#include "core/tweens/ZanthTweenExtensions.h"

using ZanthGames::TweenExtensions::ZanthTweenExtensions;

void SimpleTriggerAnimator::Start() {
    _subscription.Subscribe(
        _trigger.get(), [this](engine::GameObject&) { SetCount(_count + 1); },
        [this](engine::GameObject&) { SetCount(_count - 1); });
}

// The trigger may outlive us; its events must not call into a freed animator.
void SimpleTriggerAnimator::OnDestroy() { _subscription.Unsubscribe(); }

void SimpleTriggerAnimator::SetCount(int count) {
    _count = count;
    // Only the new value counts: 0 to 1 and 2 to 1 both play the scale-up, while 1 to 2 plays
    // nothing.
    if (_count == 1) PlayCollectStartAnimation();
    else if (_count == 0) PlayCollectEndAnimation();
}

void SimpleTriggerAnimator::PlayCollectStartAnimation() {
    if (engine::Transform* target = _animatedTransform.get()) ZanthTweenExtensions::DOScale(*target, _scaleUpSettings);
}

void SimpleTriggerAnimator::PlayCollectEndAnimation() {
    if (engine::Transform* target = _animatedTransform.get()) ZanthTweenExtensions::DOScale(*target, _scaleDownSettings);
}
