#pragma once
// The stack a unit carries, with its capacity from the unit's stack-capacity
// stat. It tells pickers whether a resource fits and takes objects out by
// resource; IsMaxCapacity follows every change of the stack and the stat.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ObjectStackBase.h"
#include "player/stats/Unit.h"

class ResourceStackHolder : public engine::Behaviour {
public:
    using Unit = ZanthGames::CombatSystem::Unit;
    using CapacityStatType = ZanthGames::CombatSystem::Stats::UnitStat<int>;

    // Null, logged once, when the unit has no stack-capacity stat; null once the unit is gone.
    CapacityStatType* CapacityStat();
    // 0 without a stat, so nothing fits.
    int Capacity();
    int ObjectCount() const { return _stack ? _stack->ObjectCount() : 0; }
    bool IsMaxCapacity() const { return _isMaxCapacity; }
    void SetIsMaxCapacity(bool value);
    glm::vec3 TopObjectPosition() const { return _stack ? _stack->TopObjectPosition() : glm::vec3(0); }
    ObjectStackBase<ResourceObject>* Stack() const { return _stack.get(); }

    // Full: no. Otherwise yes, unless the one-type rule holds and the stack
    // already carries another resource; an empty stack takes any.
    virtual bool CanReceiveType(const Resource* resource);
    // No capacity or type check: callers ask CanReceiveType first.
    void ReceiveObject(ResourceObject* object);
    bool HasObject(const Resource* resource) const { return GetIndexOfResourceOfType(resource) >= 0; }
    // The highest index holding `resource`, else -1.
    int GetIndexOfResourceOfType(const Resource* resource) const;
    // Taken from its index, so only a stack that gives by index can do it.
    ResourceObject* GetObject(const Resource* resource);
    bool TryGetObject(const Resource* resource, ResourceObject*& object);
    ResourceObject* GetObject();
    bool TryGetObject(ResourceObject*& object);
    // Every object back to its pool.
    void ClearStack();

    engine::Event<> CapacityReachedChanged;
    engine::Event<> ObjectCountChanged;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ResourceStackHolder>& t) {
        t.Field("_unit", &ResourceStackHolder::_unit)
            .Field("_stack", &ResourceStackHolder::_stack)
            .Field("_allowOnlyOneType", &ResourceStackHolder::_allowOnlyOneType);
    }

private:
    void CheckCapacity();
    void HandleChange();

    engine::Ref<Unit> _unit;
    engine::Ref<ObjectStackBase<ResourceObject>> _stack;
    bool _allowOnlyOneType = false;
    CapacityStatType* _capacityCached = nullptr;
    bool _capacityLookedUp = false;
    bool _isMaxCapacity = false;
    engine::EventHandle _giveHandle, _receivedHandle, _giveAllHandle, _capacityHandle;
};
