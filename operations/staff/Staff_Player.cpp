/*
 * Adds the full-pile warning to the base carrier. Each listed pile event leads to ToggleWarning,
 * which compares the carried count with the capacity afresh, so no separate tally can drift.
 */
#include "operations/staff/Staff_Player.h"

void Staff_Player::Start() {
    // The base subscribes the pose handlers. Those added below also go through Listen, so
    // StaffBase::OnDestroy removes them too.
    StaffBase::Start();
    if (!_stack) return;
    Listen(_stack->ObjectReceived(), [this](SupplyObject* object) { ToggleWarning(object); });
    Listen(_stack->OnGiveObject(), [this](SupplyObject* object) { ToggleWarning(object); });
    // Emptied all at once (a cleared pile): the warning goes with it.
    Listen(_stack->OnGiveObjects(), [this](const std::vector<SupplyObject*>&) { ToggleWarning(); });
}

void Staff_Player::ToggleWarning() {
    // With a capacity of 5, the fifth item shows the warning and giving one away hides it.
    if (CarriedCount() >= StackCapacity()) {
        _warningShown = true;
        if (_maxCapacity) _maxCapacity->Show();
    } else {
        HideWarning();
    }
}

// The flag is cleared even without a display, so WarningShown does not depend on the widget.
void Staff_Player::HideWarning() {
    _warningShown = false;
    if (_maxCapacity) _maxCapacity->Hide();
}
