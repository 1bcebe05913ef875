#pragma once
// Anything holding up to a capacity of something (a supply spot's towels, a
// dispenser's plates), for labels that show how full it is.
#include "engine/core/Event.h"

class ICapacityHolder {
public:
    virtual ~ICapacityHolder() = default;
    virtual int Capacity() const = 0;
    virtual int CurrentAmount() const = 0;
    virtual bool HasSpace() const = 0;
    virtual bool IsEmpty() const = 0;
    // (current amount, capacity) after either changed.
    virtual engine::Event<int, int>& OnStatsChanged() = 0;
};
