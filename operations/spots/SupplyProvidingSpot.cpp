/*
 * Runs a spot's cycle from filled to empty. InitializeSupply fills the pile, switches the action
 * point on and posts the job; each validated action then runs ProvideSupply, which hands over one
 * item. The last item switches the point off and withdraws the job. `_currentAmount` is counted by
 * hand beside the pile, so both must change together.
 */
#include "operations/spots/SupplyProvidingSpot.h"

#include "operations/supplies/SupplyObjectPool.h"

// Zeroes the count and switches the point off, so a reset made before Awake would be undone.
void SupplyProvidingSpot::Awake() {
    _currentAmount = 0;
    if (_actionPoint) {
        _actionPoint->SetActionType(ActionPointType::Give);
        _actionPoint->SetActionPointUser(this);
        _validatedHandle = _actionPoint->OnActionValidated().Subscribe([this](StaffBase& staff) { ProvideSupply(staff); });
    }
    // Nothing is offered until a reset.
    SetPointActive(false);
}

void SupplyProvidingSpot::OnDestroy() {
    if (_actionPoint) {
        _actionPoint->OnActionValidated().Unsubscribe(_validatedHandle);
        _actionPoint->SetActionPointUser(nullptr);
    }
    _dirtySpotJob.Withdraw(false);
}

void SupplyProvidingSpot::SetPointActive(bool active) {
    if (_actionPoint) _actionPoint->gameObject().SetActive(active);
}

void SupplyProvidingSpot::InitializeSupply() {
    _provided = true;
    if (_stack) {
        for (int i = 0; i < _provideAmount; ++i) {
            _stack->ReceiveObject(SupplyFactory::Create(_supplySpecification, _stack->transform().position()));
            ++_currentAmount;
        }
    }
    UpdateAmount();
    SetPointActive(true);
    _onActivate.Raise();
    RegisterJob();
}

// One item goes per validated action. With `_provideAmount` 2, the first call leaves 1 and returns
// early with the job still posted; the second reaches 0 and closes the spot.
void SupplyProvidingSpot::ProvideSupply(StaffBase& staff) {
    if (!_stack || !_stack->HasObject()) return;
    staff.ReceiveObject(_stack->GetObject());
    --_currentAmount;
    UpdateAmount();
    // Provided while anything still lies here.
    _provided = _currentAmount > 0;
    if (_currentAmount > 0) return;
    _currentAmount = 0;
    UpdateAmount();
    SetPointActive(false);
    _onProvided.Raise();
    _onDeactivate.Raise();
    DeregisterJob();
}
