/*
 * Puts a capacity limit, taken from a unit's stat, in front of a stack. Whatever changes the
 * stack's contents or the stat's value leads to HandleChange, which updates the full flag and then
 * announces the count. Taking and receiving are passed on to the stack, whose events bring the
 * change back here.
 */
#include "player/stacks/ResourceStackHolder.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "player/stacks/ObjectStackExtensions.h"

ResourceStackHolder::CapacityStatType* ResourceStackHolder::CapacityStat() {
    if (!_capacityLookedUp) {
        // Set before the lookup, so a failed one is remembered too and its error is logged once.
        _capacityLookedUp = true;
        if (_unit) _capacityCached = _unit->GetStat<int>(ZanthGames::CombatSystem::UnitStatType::StackCapacity);
        if (!_capacityCached)
            ZanthLogger::LogError("Stack holder on " + gameObject().name() +
                                      " has no unit with a stack capacity stat; it holds nothing more",
                                  this);
    }
    // The stat lives in the unit.
    return _unit ? _capacityCached : nullptr;
}

int ResourceStackHolder::Capacity() {
    CapacityStatType* stat = CapacityStat();
    // Without a stat the capacity is 0, so the holder counts as full even when empty.
    return stat ? stat->Value() : 0;
}

void ResourceStackHolder::SetIsMaxCapacity(bool value) {
    if (_isMaxCapacity == value) return;
    _isMaxCapacity = value;
    CapacityReachedChanged.Raise();
}

bool ResourceStackHolder::CanReceiveType(const Resource* resource) {
    // Uses >= because the capacity can drop below what is already carried.
    if (ObjectCount() >= Capacity()) return false;
    if (!_allowOnlyOneType || !_stack || !_stack->HasObject()) return true;
    // The bottom object stands for the whole stack, as a single-type stack holds nothing else.
    return _stack->GetObjectList().front()->GetResource() == resource;
}

void ResourceStackHolder::ReceiveObject(ResourceObject* object) {
    // Capacity and type aren't checked here; callers ask CanReceiveType first.
    if (_stack) _stack->ReceiveObject(object);
}

int ResourceStackHolder::GetIndexOfResourceOfType(const Resource* resource) const {
    if (!_stack) return -1;
    // The match nearest the top is taken, leaving the fewest objects above it.
    return ObjectStackExtensions::FindLastIndex(
        *_stack, [resource](const ResourceObject* object) { return object->GetResource() == resource; });
}

ResourceObject* ResourceStackHolder::GetObject(const Resource* resource) {
    const int index = GetIndexOfResourceOfType(resource);
    // A missing stack also gives -1, so an index of 0 or more means _stack can be used.
    return index < 0 ? nullptr : _stack->GetObject(index);
}

bool ResourceStackHolder::TryGetObject(const Resource* resource, ResourceObject*& object) {
    object = GetObject(resource);
    return object != nullptr;
}

ResourceObject* ResourceStackHolder::GetObject() { return _stack ? _stack->GetObject() : nullptr; }

bool ResourceStackHolder::TryGetObject(ResourceObject*& object) {
    object = GetObject();
    return object != nullptr;
}

void ResourceStackHolder::ClearStack() {
    if (!_stack) return;
    // The stack is already empty and has announced it before the first object goes back to its
    // pool.
    for (ResourceObject* object : _stack->GetEveryObject()) object->ReturnToPool();
}

void ResourceStackHolder::Start() {
    if (!_stack) {
        ZanthLogger::LogError("Stack holder on " + gameObject().name() + " has no stack", this);
        return;
    }
    _giveHandle = _stack->OnGiveObject().Subscribe([this](ResourceObject*) { HandleChange(); });
    _receivedHandle = _stack->ObjectReceived().Subscribe([this](ResourceObject*) { HandleChange(); });
    _giveAllHandle = _stack->OnGiveObjects().Subscribe([this](const std::vector<ResourceObject*>&) { HandleChange(); });
    if (CapacityStatType* stat = CapacityStat())
        _capacityHandle = stat->ValueChanged.Subscribe([this](int) { HandleChange(); });
}

// Holder, stack and unit usually go together; one removed alone must not be called back.
void ResourceStackHolder::OnDestroy() {
    if (ObjectStackBase<ResourceObject>* stack = _stack.get()) {
        stack->OnGiveObject().Unsubscribe(_giveHandle);
        stack->ObjectReceived().Unsubscribe(_receivedHandle);
        stack->OnGiveObjects().Unsubscribe(_giveAllHandle);
    }
    // Skips a stat that was never looked up, which would otherwise trigger the lookup and its
    // error during teardown.
    if (_capacityLookedUp)
        if (CapacityStatType* stat = CapacityStat()) stat->ValueChanged.Unsubscribe(_capacityHandle);
}

void ResourceStackHolder::CheckCapacity() { SetIsMaxCapacity(ObjectCount() >= Capacity()); }

void ResourceStackHolder::HandleChange() {
    // Comes first, so listeners to ObjectCountChanged find the full flag up to date.
    CheckCapacity();
    ObjectCountChanged.Raise();
}
