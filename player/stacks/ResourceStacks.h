#pragma once
// The stack family closed over resource objects, and the money pile: once it
// shows `_visibleCapacity` coins, each further coin adds its value to the
// bottom coin at once, flies to a slot of the top layers in turn and goes
// back to its pool on landing, so a busy table's pile stops growing.
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ShiftedStacks.h"

class SingleColumnResourceStack : public SingleColumnStack<ResourceObject> {
public:
    static void Reflect(engine::TypeBuilder<SingleColumnResourceStack>& t) {
        t.Base<SingleColumnStack<ResourceObject>>(ShortTypeName<SingleColumnStack<ResourceObject>>());
    }
};

class ShiftedSingleColumnResourceStack : public ShiftedSingleColumnStack<ResourceObject> {
public:
    static void Reflect(engine::TypeBuilder<ShiftedSingleColumnResourceStack>& t) {
        t.Base<ShiftedSingleColumnStack<ResourceObject>>(ShortTypeName<ShiftedSingleColumnStack<ResourceObject>>());
    }
};

class ShiftedMultiColumnResourceStack : public ShiftedMultiColumnStack<ResourceObject> {
public:
    static void Reflect(engine::TypeBuilder<ShiftedMultiColumnResourceStack>& t) {
        t.Base<ShiftedMultiColumnStack<ResourceObject>>(ShortTypeName<ShiftedMultiColumnStack<ResourceObject>>());
    }
};

class MultiColumnResourceStack : public MultiColumnStack<ResourceObject> {
    using Base = MultiColumnStack<ResourceObject>;

public:
    // The pile's worth counts a merged coin from the moment it is received;
    // the coin itself is never listed, so ObjectReceived is not raised for it.
    void ReceiveObject(ResourceObject* object) override;

    bool IsVisibleCapacityLimited() const { return _limitVisibleCapacity && _visibleCapacity > 0; }
    int BaseCount() const { return _baseCount; }

    void Awake() override {
        Base::Awake();
        // After the grid's step, which mends a grid without slots.
        _baseCount = _xRows * _zRows;
    }

    static void Reflect(engine::TypeBuilder<MultiColumnResourceStack>& t) {
        t.Base<Base>(ShortTypeName<Base>())
            .Field("_limitVisibleCapacity", &MultiColumnResourceStack::_limitVisibleCapacity)
            .Field("_visibleCapacity", &MultiColumnResourceStack::_visibleCapacity);
    }

private:
    bool _limitVisibleCapacity = true;
    int _visibleCapacity = 0;
    int _indexOffset = 0;
    int _baseCount = 0;
};
