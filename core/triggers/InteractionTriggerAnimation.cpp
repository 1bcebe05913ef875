/*
 * Turns a trigger's enter and exit events into scale tweens, listening only between OnEnable and
 * OnDisable.
 */
#include "core/triggers/InteractionTriggerAnimation.h"

#include "engine/tween/Tween.h"

void InteractionTriggerAnimation::OnEnable() {
    // Both callbacks capture this, so the subscription must not outlive the component.
    _subscription.Subscribe(
        _simpleTrigger.get(), [this](engine::GameObject&) { ScaleTo(_upScale, _upScaleDuration, _upScaleEase); },
        [this](engine::GameObject&) { ScaleTo(_downScale, _downScaleDuration, _downScaleEase); });
}

void InteractionTriggerAnimation::OnDisable() { _subscription.Unsubscribe(); }

void InteractionTriggerAnimation::ScaleTo(float scale, float duration, engine::Ease ease) {
    // Without a target transform the event is ignored.
    if (engine::Transform* target = _scaleTransform.get()) engine::Tween::Scale(*target, scale, duration).SetEase(ease);
}
