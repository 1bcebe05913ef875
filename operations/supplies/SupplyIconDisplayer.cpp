/*
 * Keeps an icon body in step with the nearest holder of a supply kind. Awake finds the holder,
 * subscribes to its two events and sets the sprite; from then on the events drive ShowDisplay and
 * HideDisplay. Both scale through one shared tween, so a new scale replaces the running one.
 */
#include "operations/supplies/SupplyIconDisplayer.h"

#include "core/services/ZanthLogger.h"
#include "core/tweens/ZanthTweenExtensions.h"

using ZanthGames::TweenExtensions::ZanthTweenExtensions;

void SupplyIconDisplayer::Awake() {
    auto* holder = GetComponentInParent<ISupplySpecificationHolder>(true);
    if (holder) {
        _holder.Reset(dynamic_cast<engine::Component*>(holder));
        _activateHandle = holder->OnActivate().Subscribe([this] { ShowDisplay(); });
        _deactivateHandle = holder->OnDeactivate().Subscribe([this] { HideDisplay(); });
    }
    SetIcon();
    if (_showByDefault) ShowDisplay();
}

void SupplyIconDisplayer::OnDestroy() {
    _scaleTween.Kill();
    // The subscriptions capture this, so they must be gone before the object is. A holder
    // destroyed earlier gives null here and needs no unsubscribing.
    if (ISupplySpecificationHolder* holder = Holder()) {
        holder->OnActivate().Unsubscribe(_activateHandle);
        holder->OnDeactivate().Unsubscribe(_deactivateHandle);
    }
}

void SupplyIconDisplayer::SetIcon() {
    ISupplySpecificationHolder* holder = Holder();
    const OptionalSupply kind = holder ? holder->SupplySpecification() : std::nullopt;
    if (!kind) {
        ZanthLogger::LogError("Can't get icon of Undefined", this);
        return;
    }
    const engine::Sprite* icon = _supplyIcons ? _supplyIcons->GetIcon(*kind) : nullptr;
    if (_imageReference && icon) _imageReference->SetSprite(*icon);
}

void SupplyIconDisplayer::ShowDisplay() {
    if (!_body) return;
    _body->SetActive(true);
    // Without this, a hide still in flight could reach its completion and switch the body off
    // again.
    _scaleTween.Kill();
    _scaleTween = ZanthTweenExtensions::DOScale(_body->transform(), _objectScaleUpTweenSettings);
}

void SupplyIconDisplayer::HideDisplay() {
    if (!_body) return;
    _scaleTween.Kill();
    // The callback keeps its own reference to the body, which may be gone by the time the scale
    // ends.
    engine::Ref<engine::GameObject> body = _body;
    _scaleTween = ZanthTweenExtensions::DOScale(_body->transform(), _objectScaleDownTweenSettings).OnComplete([body] {
        if (body) body->SetActive(false);
    });
}
