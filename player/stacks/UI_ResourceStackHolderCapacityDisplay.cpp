/*
 * Shows, hides and moves a bubble in answer to two events of the stack holder. A capacity change
 * decides whether it is visible, and a count change only moves it while the stack is full.
 */
#include "player/stacks/UI_ResourceStackHolderCapacityDisplay.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"

void UI_ResourceStackHolderCapacityDisplay::Start() {
    if (!_stackHolder || !_notificationDisplay) {
        ZanthLogger::LogError("Full-stack bubble on " + gameObject().name() + " has no " +
                                  (_stackHolder ? "bubble" : "stack holder"),
                              this);
        // Without both references nothing is subscribed, so the handlers never run and may rely on
        // the holder.
        return;
    }
    _capacityReachedHandle = _stackHolder->CapacityReachedChanged.Subscribe([this] { HandleCapacityReachedChanged(); });
    _countHandle = _stackHolder->ObjectCountChanged.Subscribe([this] { HandleObjectCountChanged(); });
}

void UI_ResourceStackHolderCapacityDisplay::OnDestroy() {
    // The holder may be gone before this object, and its events with it.
    if (ResourceStackHolder* holder = _stackHolder.get()) {
        holder->CapacityReachedChanged.Unsubscribe(_capacityReachedHandle);
        holder->ObjectCountChanged.Unsubscribe(_countHandle);
    }
}

void UI_ResourceStackHolderCapacityDisplay::HandleCapacityReachedChanged() {
    if (!_notificationDisplay) return;
    if (_stackHolder->IsMaxCapacity()) {
        // Placed before it is shown, so it doesn't appear at its previous spot.
        PlaceAlert();
        _notificationDisplay->Show();
    } else {
        _notificationDisplay->Hide();
    }
}

void UI_ResourceStackHolderCapacityDisplay::HandleObjectCountChanged() {
    if (_notificationDisplay && _stackHolder->IsMaxCapacity()) PlaceAlert();
}

void UI_ResourceStackHolderCapacityDisplay::PlaceAlert() {
    const glm::vec3 top = _stackHolder->TopObjectPosition();
    // Only the height follows the stack: offset (0, 1, 0) and a top at (0.3, 2, 0.1) give (0, 3,
    // 0).
    _notificationDisplay->transform().SetLocalPosition(_maxCapacityAlertLocalPositionOffset + glm::vec3(0, top.y, 0));
}
