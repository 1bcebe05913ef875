/*
 * Keeps a count of items and turns it into real objects on request. Hand-overs reach it through
 * the action point's validated event, which leads to GiveResource and RequestResource, and count
 * changes go through SetCurrentAmount so that listeners hear of them. Enabling attaches to the
 * point before registering; disabling undoes both in reverse order.
 */
#include "operations/spots/SupplyDispenser.h"

#include <algorithm>

#include "operations/jobs/SupplyRegistries.h"
#include "operations/supplies/SupplyObjectPool.h"

void SupplyDispenser::SetCurrentAmount(int amount) {
    // With capacity 10 and count 10, adding 1 gives 11 and is cut back to 10, so the surplus is
    // dropped; a negative capacity counts as 0, keeping the clamp's bounds in order.
    _currentAmount = std::clamp(amount, 0, std::max(_capacity, 0));
    _onStatsChanged.Raise(_currentAmount, _capacity);
}

engine::Transform& SupplyDispenser::ActionPoint() const {
    return _supplyActionPoint ? _supplyActionPoint->transform() : const_cast<SupplyDispenser*>(this)->transform();
}

void SupplyDispenser::GiveResource(StaffBase& staff) {
    if (SupplyObject* item = RequestResource()) staff.ReceiveObject(item);
}

SupplyObject* SupplyDispenser::RequestResource() {
    if (IsEmpty()) return nullptr;
    const glm::vec3 at = _spawnPoint ? _spawnPoint->position() : transform().position();
    SupplyObject* item = SupplyFactory::Create(_supplySpecification, at);
    SetCurrentAmount(_currentAmount - 1);
    return item;
}

void SupplyDispenser::Register() {
    if (auto* board = DispenserManager::Board()) board->Register(this);
}

void SupplyDispenser::Deregister() {
    if (auto* board = DispenserManager::Board(false)) board->Deregister(this);
}

void SupplyDispenser::Start() {
    _onStatsChanged.Raise(_currentAmount, _capacity);
    _onActivate.Raise();
}

void SupplyDispenser::OnEnable() {
    Attach();
    Register();
}

void SupplyDispenser::OnDisable() {
    Deregister();
    Detach();
    _onDeactivate.Raise();
}

void SupplyDispenser::Attach() {
    // A live handle means already attached, which prevents a second subscription and two items per
    // hand-over.
    if (!_supplyActionPoint || _validatedHandle) return;
    _supplyActionPoint->SetActionPointUser(this);
    _validatedHandle = _supplyActionPoint->OnActionValidated().Subscribe([this](StaffBase& staff) { GiveResource(staff); });
}

void SupplyDispenser::Detach() {
    if (!_supplyActionPoint || !_validatedHandle) return;
    _supplyActionPoint->OnActionValidated().Unsubscribe(_validatedHandle);
    _validatedHandle = {};
    _supplyActionPoint->SetActionPointUser(nullptr);
}
