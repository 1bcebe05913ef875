#pragma once
// Piles of supply items: the single column every spot keeps its items in
// (it can give them all back to the pool at once), and the swaying column
// a character carries.
#include "player/stacks/ShiftedStacks.h"
#include "player/stacks/SingleColumnStack.h"
#include "operations/supplies/SupplyObject.h"

// Hands every item back: out of the pile, off its parent, flight stopped, into the pool.
void ReturnSuppliesToPool(const std::vector<SupplyObject*>& items);

class SupplyResourceStack_Single : public SingleColumnStack<SupplyObject> {
public:
    // Every item out at once (the give-all event), each back to the pool.
    void ClearStack() { ReturnSuppliesToPool(GetEveryObject()); }

    static void Reflect(engine::TypeBuilder<SupplyResourceStack_Single>& t) {
        t.Base<SingleColumnStack<SupplyObject>>(ShortTypeName<SingleColumnStack<SupplyObject>>());
    }
};

class SupplyShiftedSingleColumnStack : public ShiftedSingleColumnStack<SupplyObject> {
public:
    static void Reflect(engine::TypeBuilder<SupplyShiftedSingleColumnStack>& t) {
        t.Base<ShiftedSingleColumnStack<SupplyObject>>(ShortTypeName<ShiftedSingleColumnStack<SupplyObject>>());
    }
};
