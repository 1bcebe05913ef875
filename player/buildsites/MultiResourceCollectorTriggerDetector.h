#pragma once
// The build site's trigger: a payer (a collider carrying a resource source)
// walking in becomes the site's payer, and the site's marker scales up while
// it pays, down when it leaves, and away once the site is complete.
#include "core/triggers/TriggerEventsInvokerBase.h"
#include "core/tweens/TweenSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/buildsites/MultiResourceCollector.h"

class MultiResourceCollectorTriggerDetector : public TriggerEventsInvokerBase {
public:
    void SetCollector(MultiResourceCollector* collector);
    bool Disappearing() const { return _disappearing; }

    // For designer wiring: the same scale-up and scale-down, unless disappearing.
    void PlayCollectStartAnimation();
    void PlayCollectEndAnimation();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<MultiResourceCollectorTriggerDetector>& t) {
        using D = MultiResourceCollectorTriggerDetector;
        t.Base<TriggerEventsInvokerBase>("TriggerEventsInvokerBase")
            .Field("_collectingScaledObject", &D::_collectingScaledObject)
            .Field("_collector", &D::_collector)
            .Field("_scaleUpTweenSettings", &D::_scaleUpTweenSettings)
            .Field("_scaleDownTweenSettings", &D::_scaleDownTweenSettings)
            .Field("_disappearTweenSettings", &D::_disappearTweenSettings)
            .Method("PlayCollectStartAnimation", &D::PlayCollectStartAnimation)
            .Method("PlayCollectEndAnimation", &D::PlayCollectEndAnimation);
    }

private:
    void Subscribe();
    void Unsubscribe();
    void HandleCollectCompleted();
    void PlayScale(const ObjectScaleTweenSettings& settings);

    engine::Ref<engine::Transform> _collectingScaledObject;
    engine::Ref<MultiResourceCollector> _collector;
    ObjectScaleTweenSettings _scaleUpTweenSettings;
    ObjectScaleTweenSettings _scaleDownTweenSettings;
    ObjectScaleTweenSettings _disappearTweenSettings;
    bool _disappearing = false;
    engine::EventHandle _completed;
};
