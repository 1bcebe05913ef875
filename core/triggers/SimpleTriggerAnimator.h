#pragma once
// Pops a transform up while something is inside a trigger and back down
// when the last one leaves, with designer-tuned scale tweens.
#include "core/triggers/SimpleTrigger.h"
#include "core/tweens/TweenSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SimpleTriggerAnimator : public engine::Behaviour {
public:
    int Count() const { return _count; }
    // Becoming 1 plays the scale-up, becoming 0 the scale-down.
    void SetCount(int count);

    void PlayCollectStartAnimation();
    void PlayCollectEndAnimation();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SimpleTriggerAnimator>& t) {
        t.Field("_trigger", &SimpleTriggerAnimator::_trigger)
            .Field("_animatedTransform", &SimpleTriggerAnimator::_animatedTransform)
            .Field("_scaleUpSettings", &SimpleTriggerAnimator::_scaleUpSettings)
            .Field("_scaleDownSettings", &SimpleTriggerAnimator::_scaleDownSettings)
            .Method("PlayCollectStartAnimation", &SimpleTriggerAnimator::PlayCollectStartAnimation)
            .Method("PlayCollectEndAnimation", &SimpleTriggerAnimator::PlayCollectEndAnimation);
    }

private:
    engine::Ref<SimpleTrigger> _trigger;
    engine::Ref<engine::Transform> _animatedTransform;
    ObjectScaleTweenSettings _scaleUpSettings;
    ObjectScaleTweenSettings _scaleDownSettings;
    int _count = 0;
    SimpleTriggerSubscription _subscription;
};
