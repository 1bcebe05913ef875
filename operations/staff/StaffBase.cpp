/*
 * Gives a carrier its pile operations and keeps its carry pose in step with them. Items enter
 * through ReceiveObject and leave through GetObject or ClearStack; the pile's own events,
 * subscribed in Start, then raise or lower the animator's carry layer. Without a pile the carrier
 * counts as empty, and without an animator or layer index only the pose is skipped.
 */
#include "operations/staff/StaffBase.h"

#include <algorithm>

#include "core/services/ZanthLogger.h"
#include "core/tweens/ZanthTweenExtensions.h"
#include "operations/supplies/SupplyStacks.h"

using ZanthGames::CombatSystem::UnitStatType;

bool StaffBase::HasObject() const { return _stack && _stack->HasObject(); }

bool StaffBase::HasObject(const SupplySpecification& kind) const {
    if (!_stack) return false;
    const auto& items = _stack->GetObjectList();
    return std::any_of(items.begin(), items.end(), [&](SupplyObject* item) { return kind.Equals(item->SupplySpecification()); });
}

int StaffBase::CarriedCount() const { return _stack ? _stack->ObjectCount() : 0; }

// Read from the unit on each call, so a changed stat counts at once. The mutable flag keeps this
// const method from logging on each call when the stat is missing.
int StaffBase::StackCapacity() const {
    auto* stat = _unit ? _unit->GetStat<int>(UnitStatType::StackCapacity) : nullptr;
    if (!stat) {
        if (!_capacityReported)
            ZanthLogger::LogError("Carrier " + gameObject().name() + " has no unit with a StackCapacity stat; it carries nothing",
                                  this);
        _capacityReported = true;
        return 0;
    }
    return stat->Value();
}

// Strictly less: with a capacity of 3, a carrier holding 2 has space and one holding 3 has none. A
// missing stat gives 0, so there is never space.
bool StaffBase::HasSpaceOnStack() const { return CarriedCount() < StackCapacity(); }

bool StaffBase::CanAccept(const SupplySpecification& kind) const {
    return std::find(_eligebleResources.begin(), _eligebleResources.end(), kind) != _eligebleResources.end();
}

// Checks neither capacity nor accepted kind; a null object is ignored.
void StaffBase::ReceiveObject(SupplyObject* object) {
    if (_stack && object) _stack->ReceiveObject(object);
}

SupplyObject* StaffBase::GetObject() { return HasObject() ? _stack->GetObject() : nullptr; }

// The index is a position in the pile's current list, as SupplyRequestSpot::ReceiveSupply finds
// it. A negative one, the sign of no match, gives null.
SupplyObject* StaffBase::GetObject(int index) {
    if (index < 0 || !HasObject()) return nullptr;
    return _stack->GetObject(index);
}

void StaffBase::ClearStack() {
    if (!HasObject()) return;
    // The give-all event lowers the pose (and the player's warning) below.
    ReturnSuppliesToPool(_stack->GetEveryObject());
}

// Adding a kind twice keeps one entry, so a single DeregisterSpecification removes it however
// often it was registered.
void StaffBase::RegisterSpecification(const SupplySpecification& kind) {
    if (!CanAccept(kind)) _eligebleResources.push_back(kind);
}

void StaffBase::DeregisterSpecification(const SupplySpecification& kind) {
    auto it = std::find(_eligebleResources.begin(), _eligebleResources.end(), kind);
    if (it != _eligebleResources.end()) _eligebleResources.erase(it);
}

// Sets the full pose at once instead of fading. The running tween is killed first, or it would go
// on changing the weight set here.
void StaffBase::ForceHandRaise() {
    if (!HasObject() || !_animator || _carryLayerIndex < 0) return;
    _poseTween.Kill();
    _animator->SetLayerWeight(_carryLayerIndex, 1);
}

void StaffBase::Start() {
    if (!_stack) return;
    // Raising follows the start of a receive, so the hands go up while the item is still on its
    // way.
    Listen(_stack->ObjectReceiveBegan(), [this](SupplyObject* object) { RaiseUpHands(object); });
    Listen(_stack->OnGiveObject(), [this](SupplyObject* object) { RaiseDownHands(object); });
    Listen(_stack->OnGiveObjects(), [this](const std::vector<SupplyObject*>&) { RaiseDownHands(nullptr); });
}

void StaffBase::OnDestroy() {
    _poseTween.Kill();
    RemovePileListeners();
}

// Clearing the list makes a second call harmless.
void StaffBase::RemovePileListeners() {
    for (auto& unsubscribe : _unsubscribers) unsubscribe();
    _unsubscribers.clear();
}

void StaffBase::RaiseUpHands(SupplyObject* /*object*/) {
    // A weight below 1 also covers hands on their way down: at 0.4, a new item turns them back up.
    if (!_animator || _carryLayerIndex < 0 || _animator->GetLayerWeight(_carryLayerIndex) >= 1) return;
    TweenCarryLayer(1);
}

void StaffBase::RaiseDownHands(SupplyObject* /*object*/) {
    // The hands stay up while anything is left: giving one of three items changes nothing, giving
    // the last lowers them. The pile must therefore be empty by the time its give event arrives.
    if (!_animator || _carryLayerIndex < 0 || HasObject()) return;
    TweenCarryLayer(0);
}

void StaffBase::TweenCarryLayer(float to) {
    // One pose tween at a time: a raise cut short by a drop must not finish later.
    _poseTween.Kill();
    _poseTween = ZanthGames::TweenExtensions::ZanthTweenExtensions::DOLayerWeight(*_animator, _carryLayerIndex, to, kCarryPoseSeconds);
}
