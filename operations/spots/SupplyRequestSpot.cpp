/*
 * Runs a request from opening to fulfilment. Request opens the point and posts the job, each
 * validated action lets ReceiveSupply take one matching item, and FinishRequest closes the round
 * once the count is reached. Items count when they are taken, but HandleSupply deals with them
 * only on the pile's receive-completed event, so a request can be fulfilled before its last item
 * is dealt with.
 */
#include "operations/spots/SupplyRequestSpot.h"

#include "player/stacks/ObjectStackExtensions.h"

void SupplyRequestSpot::Awake() {
    _currentAmount = 0;
    if (_actionPoint) {
        _actionPoint->SetActionType(ActionPointType::Receive);
        _actionPoint->SetActionPointUser(this);
        _validatedHandle = _actionPoint->OnActionValidated().Subscribe([this](StaffBase& staff) { ReceiveSupply(staff); });
    }
    if (_stack) _landedHandle = _stack->ObjectReceiveCompleted().Subscribe([this](SupplyObject* item) { HandleSupply(item); });
}

// Withdraws the job directly rather than through DeregisterJob, so the current value of
// `_register` does not matter here.
void SupplyRequestSpot::OnDestroy() {
    if (_actionPoint) {
        _actionPoint->OnActionValidated().Unsubscribe(_validatedHandle);
        _actionPoint->SetActionPointUser(nullptr);
    }
    if (_stack) _stack->ObjectReceiveCompleted().Unsubscribe(_landedHandle);
    // A board must not list a job whose spot is gone.
    _requestJob.Withdraw(false);
}

void SupplyRequestSpot::SetPointActive(bool active) {
    if (_actionPoint) _actionPoint->gameObject().SetActive(active);
}

void SupplyRequestSpot::Request() {
    _requestFullfilled = false;
    SetPointActive(true);
    // Items of an earlier round stay in the pile when the dealing type is Undefined, so they are
    // cleared before the new round.
    if (_stack) _stack->ClearStack();
    UpdateAmount();
    RegisterJob();
    _onActivate.Raise();
}

void SupplyRequestSpot::ReceiveSupply(StaffBase& staff) {
    SingleColumnStack<SupplyObject>* carried = staff.Stack();
    if (!carried || !_stack) return;
    // Picks the last matching item in the carrier's list; a negative index means it carries none
    // of this kind. The index holds only while that list is unchanged, so it is used at once.
    const int index = ObjectStackExtensions::FindLastIndex(
        *carried, [this](SupplyObject* item) { return _supplyRequest.Equals(item->SupplySpecification()); });
    if (index < 0) return;
    SupplyObject* item = staff.GetObject(index);
    if (!item) return;
    _stack->ReceiveObject(item);
    ++_currentAmount;
    UpdateAmount();
    if (_currentAmount >= _requestAmount) FinishRequest();
}

// Flag and count are set before the event, so its listeners read a fulfilled request and a count
// of 0. For a request of 3, the stats go from 3 of 3 to 0 of 3.
void SupplyRequestSpot::FinishRequest() {
    _requestFullfilled = true;
    _currentAmount = 0;
    UpdateAmount();
    _onRequestFullfiled.Raise();
    DeregisterJob();
    // A spot that is not one-time keeps its point active and counts further items from 0, though
    // no job is posted until the next Request.
    if (_oneTime) {
        SetPointActive(false);
        _onDeactivate.Raise();
    }
}

void SupplyRequestSpot::RegisterJob() {
    if (_register) _requestJob.Post(*this);
}

void SupplyRequestSpot::DeregisterJob() {
    if (_register) _requestJob.Withdraw();
}

void SupplyRequestSpot::HandleSupply(SupplyObject* item) {
    if (_supplyDealingType == SupplyDealingType::Undefined || !_stack) return;
    // Looks for this very item, not its kind: one that has already left the pile is not dealt with
    // again.
    const int index = ObjectStackExtensions::FindFirstIndex(*_stack, [item](SupplyObject* o) { return o == item; });
    if (index < 0) return;
    // Taken off the pile first, so the pile no longer lists an item that the pool or a handler now
    // owns.
    _stack->GetObject(index);
    if (_supplyDealingType == SupplyDealingType::InvokeEvent)
        _onSupplyHandled.Raise(item);
    else
        ReturnSuppliesToPool({item});
}
