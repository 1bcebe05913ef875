/*
 * Draws a collector's progress by listening to it. Start finds the collector on this object or
 * above it and subscribes to four events: amount changes lead to Refresh, while start, end and
 * completion lead to ScaleTo. Both helpers kill the tween running on their target before setting a
 * new goal, so the newest event wins. OnDestroy hands the four handles back to the collector.
 */
#include "player/payspots/ResourceObjectCollectorUI.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/hud/NumberFormatter.h"
#include "player/resources/Resource.h"

void ResourceObjectCollectorUI::Reflect(engine::TypeBuilder<ResourceObjectCollectorUI>& t) {
    using UI = ResourceObjectCollectorUI;
    t.Field("_fillImage", &UI::_fillImage)
        .Field("_resourceIcon", &UI::_resourceIcon)
        .Field("_remainingAmountText", &UI::_remainingAmountText)
        .Field("_collectingScaledObject", &UI::_collectingScaledObject)
        .Field("_numberFormat", &UI::_numberFormat)
        .Field("_fillDuration", &UI::_fillDuration)
        .Field("_scale", &UI::_scale)
        .Field("_scaleUpDuration", &UI::_scaleUpDuration)
        .Field("_scaleUpEase", &UI::_scaleUpEase)
        .Field("_scaleDownDuration", &UI::_scaleDownDuration)
        .Field("_scaleDownEase", &UI::_scaleDownEase)
        .Field("_disappearDuration", &UI::_disappearDuration)
        .Field("_disappearEase", &UI::_disappearEase);
}

void ResourceObjectCollectorUI::Start() {
    _collector = GetComponentInParent<ISingleResourceTypeCollector>(true);
    if (!_collector) {
        ZanthLogger::LogError("ResourceObjectCollectorUI on " + gameObject().name() + " has no collector above it", this);
        return;
    }
    _amountChanged = _collector->OnCollectAmountChanged().Subscribe([this](int) { Refresh(true); });
    _started = _collector->OnCollectStarted().Subscribe([this] { ScaleTo(_scale, _scaleUpDuration, _scaleUpEase); });
    _ended = _collector->OnCollectEnded().Subscribe([this] {
        // If the spot is already collected when collecting ends, scaling back to 1 would replace
        // the shrink to 0 and leave the label standing.
        if (!_collector->IsCollected()) ScaleTo(1, _scaleDownDuration, _scaleDownEase);
    });
    _completed = _collector->OnCollectCompleted().Subscribe(
        [this] { ScaleTo(0, _disappearDuration, _disappearEase); });
    // The events report only later changes, so the starting state is drawn once here, directly and
    // without a tween.
    Refresh(false);
}

void ResourceObjectCollectorUI::OnDestroy() {
    if (!_collector) return;
    _collector->OnCollectAmountChanged().Unsubscribe(_amountChanged);
    _collector->OnCollectStarted().Unsubscribe(_started);
    _collector->OnCollectEnded().Unsubscribe(_ended);
    _collector->OnCollectCompleted().Unsubscribe(_completed);
}

void ResourceObjectCollectorUI::ScaleTo(float scale, float duration, engine::Ease ease) {
    if (!_collectingScaledObject) return;
    engine::Tween::Kill(_collectingScaledObject.get());
    engine::Tween::Scale(*_collectingScaledObject, scale, duration).SetEase(ease);
}

void ResourceObjectCollectorUI::Refresh(bool animate) {
    if (_resourceIcon && _collector->GetResource()) _resourceIcon->SetSprite(_collector->GetResource()->Icon());
    if (_remainingAmountText)
        _remainingAmountText->SetText(NumberFormatter::Format(_collector->RemainingValue(), _numberFormat));
    if (!_fillImage) return;
    const int needed = _collector->NeededValue();
    // With 30 of 120 paid the fill is 0.25; without the casts the integer division would give 0. A
    // need of 0 or less counts as full, which also avoids dividing by zero.
    const float fill = needed > 0 ? static_cast<float>(_collector->CurrentValue()) / static_cast<float>(needed) : 1.0f;
    // Needed even when the fill is set directly below: a tween still running would overwrite that
    // value on its next update.
    engine::Tween::Kill(_fillImage.get());
    if (animate && _fillDuration > 0)
        engine::UiTween::FillAmount(*_fillImage, fill, _fillDuration);
    else
        _fillImage->SetFillAmount(fill);
}
