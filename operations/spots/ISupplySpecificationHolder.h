#pragma once
// Owners of hand-over points: the kind they deal in, when they open and
// close, and their counts (items held or received against a capacity).
#include "engine/core/Event.h"
#include "operations/supplies/SupplySpecification.h"

class ISupplySpecificationHolder {
public:
    virtual ~ISupplySpecificationHolder() = default;
    virtual OptionalSupply SupplySpecification() const = 0;
    virtual engine::Event<>& OnActivate() = 0;
    virtual engine::Event<>& OnDeactivate() = 0;
};

// A count against a capacity, for labels ("3/10").
class ISupplyAmountHolder {
public:
    virtual ~ISupplyAmountHolder() = default;
    virtual int CurrentAmount() const = 0;
    virtual int Capacity() const = 0;
    // (current amount, capacity)
    virtual engine::Event<int, int>& OnStatsChanged() = 0;
};
