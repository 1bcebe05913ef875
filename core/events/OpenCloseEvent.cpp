/*
 * Links the asset's two events to the two callback lists on enable and undoes both links on
 * disable.
 */
#include "core/events/OpenCloseEvent.h"

void OpenCloseEventListener::OnEnable() {
    if (!OpenCloseEvent) return;
    // Remembered separately, so OnDisable leaves the asset that was joined even if OpenCloseEvent
    // was reassigned meanwhile.
    _subscribedTo = OpenCloseEvent;
    _openHandle = _subscribedTo->OnOpen.Subscribe([this] { ResponseOnOpen.Invoke(); });
    _closeHandle = _subscribedTo->OnClose.Subscribe([this] { ResponseOnClose.Invoke(); });
}

void OpenCloseEventListener::OnDisable() {
    if (!_subscribedTo) return;
    _subscribedTo->OnOpen.Unsubscribe(_openHandle);
    _subscribedTo->OnClose.Unsubscribe(_closeHandle);
    _subscribedTo = nullptr;
}
