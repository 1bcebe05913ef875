/*
 * Turns items handed over by the request spot into dispenser stock over time. AddConvertable sends
 * the object itself to the pool and keeps only a count; Update runs the timer while that count is
 * above 0 and calls ProcessSupply when it is full. Without a dispenser the capacity is 0, so the
 * count stays 0 and nothing is converted.
 */
#include "operations/spots/SupplyTransformator.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "operations/jobs/SupplyRegistries.h"
#include "operations/supplies/SupplyStacks.h"

OptionalSupply SupplyTransformator::SupplySpecification() const {
    return _requestSpot ? _requestSpot->SupplySpecification() : std::nullopt;
}

engine::Transform& SupplyTransformator::RequestSpotPosition() const {
    return _requestSpotPosition ? *_requestSpotPosition : const_cast<SupplyTransformator*>(this)->transform();
}

engine::Transform& SupplyTransformator::DispenserPosition() const {
    return _dispenserPosition ? *_dispenserPosition : const_cast<SupplyTransformator*>(this)->transform();
}

// With a capacity of 4 and 4 already waiting, the count stays 4, yet the item still goes to the
// pool.
void SupplyTransformator::AddConvertable(SupplyObject* item) {
    _suppliesInTransformator = std::clamp(_suppliesInTransformator + 1, 0, DispenserCapacity());
    if (item) ReturnSuppliesToPool({item});
}

// The drop to 0 progress is sent before the completion event, so listeners see the bar reset
// first.
void SupplyTransformator::ProcessSupply() {
    _suppliesInTransformator = std::clamp(_suppliesInTransformator - 1, 0, DispenserCapacity());
    if (_dispenser) _dispenser->AddSupply(1);
    _onProgressChanged.Raise(0);
    _onCompleted.Raise();
}

void SupplyTransformator::Register() {
    if (auto* board = TransformatorManager::Board()) board->Register(this);
}

void SupplyTransformator::Deregister() {
    if (auto* board = TransformatorManager::Board(false)) board->Deregister(this);
}

void SupplyTransformator::Start() {
    if (_requestSpot)
        _handledHandle = _requestSpot->OnSupplyHandled().Subscribe([this](SupplyObject* item) { AddConvertable(item); });
    _onProgressChanged.Raise(0);
}

void SupplyTransformator::OnDestroy() {
    if (_requestSpot) _requestSpot->OnSupplyHandled().Unsubscribe(_handledHandle);
}

void SupplyTransformator::Update() {
    if (_suppliesInTransformator <= 0) return;
    _timer += engine::Time::deltaTime();
    // Testing for a time of 0 or less first also keeps the division below from dividing by zero.
    const bool done = _conversionTime <= 0 || _timer >= _conversionTime;
    _onProgressChanged.Raise(done ? 1.0f : _timer / _conversionTime);
    if (!done) return;
    ProcessSupply();
    // Any overshoot is dropped: with a time of 2, a timer at 2.03 restarts from 0, not 0.03.
    // Completion listeners run before this line and still read the old Progress.
    _timer = 0;
}
