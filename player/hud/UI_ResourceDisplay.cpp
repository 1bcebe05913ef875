/*
 * Mirrors a resource's amount into a counter through its AmountChanged event. The subscription
 * lasts from Start to OnDestroy, not just while enabled, because Refresh deactivates the object at
 * zero and must still hear the change that shows it again. The icon point instead follows OnEnable
 * and OnDisable.
 */
#include "player/hud/UI_ResourceDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "player/hud/NumberFormatter.h"
#include "player/hud/UI_ResourceRewardReceiveAnimation.h"

void UI_ResourceDisplay::Start() {
    if (_amountText) {
        // Paused and exempt from auto-kill, so one tween can be restarted for each change;
        // OnDestroy has to kill it.
        _scaleTween = engine::Tween::PunchScale(_amountText->transform(), glm::vec3(1) * _force, _duration, 10, 1)
                          .SetAutoKill(false)
                          .Pause();
        _hasScaleTween = true;
    }
    if (!_resource) return;
    _amountSubscription = _resource->AmountChanged.Subscribe([this](int) { Refresh(true); });
    _subscribed = true;
    if (_iconImage) _iconImage->SetSprite(_resource->Icon());
    if (_iconBackgroundImage && _resource->BackgroundIcon()) _iconBackgroundImage->SetSprite(_resource->BackgroundIcon());
    Refresh(false);
}

void UI_ResourceDisplay::OnEnable() {
    if (_registerAsResourceIconPoint)
        UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(_resource, IconRect());
}

void UI_ResourceDisplay::OnDisable() {
    // Runs whatever _registerAsResourceIconPoint says; nothing is removed unless this icon is the
    // point on record.
    UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(_resource, IconRect());
}

void UI_ResourceDisplay::OnDestroy() {
    if (_subscribed && _resource) _resource->AmountChanged.Unsubscribe(_amountSubscription);
    _subscribed = false;
    if (_hasScaleTween) _scaleTween.Kill();
}

void UI_ResourceDisplay::Refresh(bool pulse) {
    const int amount = _resource->Amount();
    gameObject().SetActive(amount > 0);
    if (_amountText) _amountText->SetText(NumberFormatter::Format(amount, _numberFormat));
    if (pulse && _hasScaleTween) _scaleTween.Restart();
}

engine::RectTransform* UI_ResourceDisplay::IconRect() const {
    return _iconImage ? _iconImage->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
