/*
 * Keeps a list of the payers being warned and derives the outline colour from it: warning colour
 * while someone is listed, normal colour once the list is empty. The collector's missing-resource
 * event drives OnMissingChanged, which adds or removes one payer at a time. OnDisable withdraws
 * the warnings together, while the subscription itself lasts from Awake to OnDestroy.
 */
#include "player/payspots/ResourceObjectCollectorUI_NoResourceWarning.h"

#include <algorithm>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "player/resources/Resource.h"
#include "shell/widgets/UI_NotificationDisplay.h"

void ResourceObjectCollectorUI_NoResourceWarning::Reflect(
    engine::TypeBuilder<ResourceObjectCollectorUI_NoResourceWarning>& t) {
    using W = ResourceObjectCollectorUI_NoResourceWarning;
    t.Field("_shakeTransform", &W::_shakeTransform)
        .Field("_shakeSettings", &W::_shakeSettings)
        .Field("_warningColoredImage", &W::_warningColoredImage)
        .Field("_warningOutlineColor", &W::_warningOutlineColor)
        .Field("RaiseMoneyConditionSatisfied", &W::RaiseMoneyConditionSatisfied);
}

void ResourceObjectCollectorUI_NoResourceWarning::Awake() {
    _collector = GetComponentInParent<ISingleResourceTypeCollector>(true);
    if (!_collector) {
        ZanthLogger::LogError("ResourceObjectCollectorUI_NoResourceWarning on " + gameObject().name() +
                                  " has no collector above it",
                              this);
        return;
    }
    _missingChanged = _collector->ObjectAddedOrRemovedWithMissingResource().Subscribe(
        [this](engine::GameObject* payer, bool added) { OnMissingChanged(payer, added); });
    // Read before a warning can tint the image, since this is the colour that TweenOutline later
    // returns to.
    if (_warningColoredImage) _normalOutlineColor = _warningColoredImage->color();
}

void ResourceObjectCollectorUI_NoResourceWarning::OnDestroy() {
    if (_collector) _collector->ObjectAddedOrRemovedWithMissingResource().Unsubscribe(_missingChanged);
}

void ResourceObjectCollectorUI_NoResourceWarning::OnDisable() {
    for (const auto& display : _warningDisplays)
        if (display) display->HideResourceMissingWarning();
    _warningDisplays.clear();
    TweenOutline(_normalOutlineColor);
}

void ResourceObjectCollectorUI_NoResourceWarning::OnMissingChanged(engine::GameObject* payer, bool added) {
    // A payer without a notification handler is ignored altogether: no callback, no shake and no
    // outline change.
    UI_NotificationDisplayHandler* handler = payer ? payer->GetComponent<UI_NotificationDisplayHandler>() : nullptr;
    if (!handler) return;
    auto warned = std::find_if(_warningDisplays.begin(), _warningDisplays.end(),
                               [handler](const auto& d) { return d.get() == handler; });
    if (added) {
        // A repeated report for a payer already listed stops here, so it gets one callback, one
        // shake and one entry, and a single removal is enough to clear it.
        if (warned != _warningDisplays.end()) return;
        RaiseMoneyConditionSatisfied.Invoke();
        if (_shakeTransform) _shakeSettings.CreateTween(*_shakeTransform);
        if (Resource* resource = _collector->GetResource()) handler->ShowResourceMissingWarning(*resource);
        _warningDisplays.emplace_back(handler);
        TweenOutline(_warningOutlineColor);
        return;
    }
    // Reached, for example, when a payer leaves after OnDisable has already emptied the list.
    if (warned == _warningDisplays.end()) return;
    handler->HideResourceMissingWarning();
    _warningDisplays.erase(warned);
    // With two payers warned, the first to go hides just its own bubble; the outline turns back
    // when the second goes.
    if (_warningDisplays.empty()) TweenOutline(_normalOutlineColor);
}

void ResourceObjectCollectorUI_NoResourceWarning::TweenOutline(const engine::Color& to) {
    if (!_warningColoredImage) return;
    engine::Tween::Kill(_warningColoredImage.get());
    // The fade takes its length from the shake settings, so changing the shake's Duration changes
    // the fade too.
    engine::UiTween::ColorTo(*_warningColoredImage, to, _shakeSettings.Duration);
}
