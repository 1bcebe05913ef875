/*
 * Turns trigger enters and exits into the build site's current payer, and plays one of three
 * scales on the marker. Completion arrives through the site's event and sets _disappearing, after
 * which enters and exits no longer scale the marker.
 */
#include "player/buildsites/MultiResourceCollectorTriggerDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void MultiResourceCollectorTriggerDetector::Start() {
    // The scale-down returns to this object's own scale as it stands at Start, replacing any
    // EndScale set before.
    _scaleDownTweenSettings.EndScale = transform().localScale();
    Subscribe();
}

void MultiResourceCollectorTriggerDetector::OnDestroy() { Unsubscribe(); }

void MultiResourceCollectorTriggerDetector::SetCollector(MultiResourceCollector* collector) {
    // The handle belongs to the old site, so it must be given back before _collector changes.
    Unsubscribe();
    _collector = engine::Ref<MultiResourceCollector>(collector);
    Subscribe();
}

void MultiResourceCollectorTriggerDetector::Subscribe() {
    if (MultiResourceCollector* collector = _collector.get())
        _completed = collector->CollectCompleted.Subscribe([this] { HandleCollectCompleted(); });
}

void MultiResourceCollectorTriggerDetector::Unsubscribe() {
    if (MultiResourceCollector* collector = _collector.get()) collector->CollectCompleted.Unsubscribe(_completed);
    _completed = {};
}

void MultiResourceCollectorTriggerDetector::HandleCollectCompleted() {
    // Set before the tween starts, so that a payer leaving afterwards cannot replace the
    // disappearing scale with a scale-down.
    _disappearing = true;
    PlayScale(_disappearTweenSettings);
}

void MultiResourceCollectorTriggerDetector::OnTriggerEnter(engine::Collider& other) {
    auto* source = other.gameObject().GetComponent<BasicResourceObjectSource>();
    MultiResourceCollector* collector = _collector.get();
    if (!source || !collector) return;
    collector->SetResourceSource(source);
    PlayCollectStartAnimation();
    RaiseEnterEvent();
}

void MultiResourceCollectorTriggerDetector::OnTriggerExit(engine::Collider& other) {
    auto* source = other.gameObject().GetComponent<BasicResourceObjectSource>();
    MultiResourceCollector* collector = _collector.get();
    // Only the current payer's exit counts. If A enters, then B, B is the payer: A leaving changes
    // nothing, and B leaving clears the payer and scales the marker down.
    if (!source || !collector || collector->ResourceSource() != source) return;
    collector->SetResourceSource(nullptr);
    PlayCollectEndAnimation();
    RaiseExitEvent();
}

void MultiResourceCollectorTriggerDetector::PlayCollectStartAnimation() {
    if (!_disappearing) PlayScale(_scaleUpTweenSettings);
}

void MultiResourceCollectorTriggerDetector::PlayCollectEndAnimation() {
    if (!_disappearing) PlayScale(_scaleDownTweenSettings);
}

void MultiResourceCollectorTriggerDetector::PlayScale(const ObjectScaleTweenSettings& settings) {
    engine::Transform* scaled = _collectingScaledObject.get();
    if (!scaled) return;
    // A scale still running from the last enter or exit would fight this one.
    engine::Tween::Kill(scaled);
    settings.CreateTween(*scaled);
}
