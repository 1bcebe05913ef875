#pragma once
// A plain pooled object for stacks to hold (a crate), its global pool, and
// the stack family closed over it. Resource objects and supply items close
// the family for themselves; this one carries the level's piles until they
// do, and the tests.
#include "core/pools/AnimatedPooledObject.h"
#include "core/pools/GlobalObjectPool.h"
#include "player/stacks/ShiftedStacks.h"

class StackableObject : public AnimatedPooledObject {
public:
    static void Reflect(engine::TypeBuilder<StackableObject>& t) { t.Base<AnimatedPooledObject>("AnimatedPooledObject"); }
};

class StackableObjectPool : public GlobalObjectPool<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<StackableObjectPool>& t) { ReflectPoolBase(t); }
};

class StackableSingleColumnStack : public SingleColumnStack<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<StackableSingleColumnStack>& t) {
        t.Base<SingleColumnStack<StackableObject>>(ShortTypeName<SingleColumnStack<StackableObject>>());
    }
};

class StackableShiftedSingleColumnStack : public ShiftedSingleColumnStack<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<StackableShiftedSingleColumnStack>& t) {
        t.Base<ShiftedSingleColumnStack<StackableObject>>(ShortTypeName<ShiftedSingleColumnStack<StackableObject>>());
    }
};

class StackableMultiColumnStack : public MultiColumnStack<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<StackableMultiColumnStack>& t) {
        t.Base<MultiColumnStack<StackableObject>>(ShortTypeName<MultiColumnStack<StackableObject>>());
    }
};

class StackableShiftedMultiColumnStack : public ShiftedMultiColumnStack<StackableObject> {
public:
    static void Reflect(engine::TypeBuilder<StackableShiftedMultiColumnStack>& t) {
        t.Base<ShiftedMultiColumnStack<StackableObject>>(ShortTypeName<ShiftedMultiColumnStack<StackableObject>>());
    }
};
