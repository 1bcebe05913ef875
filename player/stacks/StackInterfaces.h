#pragma once
// What stacks, sources and receivers of pooled objects offer one another:
// a pay spot takes from any IObjectSource, a picker gives to any
// IObjectReceiver, and a counter listens to any IStack<TObject>.
#include <vector>

#include "core/pools/ITransformHolder.h"
#include "engine/core/Event.h"

// IStack<> marks every stack; IStack<TObject> is a stack of TObjects.
template <class TObject = void>
class IStack;

template <>
class IStack<void> {
public:
    virtual ~IStack() = default;
};

template <class TObject>
class IStack : public IStack<void>, public virtual ITransformHolder {
public:
    virtual engine::Event<TObject*>& OnGiveObject() = 0;
    virtual engine::Event<TObject*>& ObjectReceived() = 0;
    virtual engine::Event<TObject*>& ObjectReceiveCompleted() = 0;

    virtual TObject* GetObject() = 0;
    virtual std::vector<TObject*> GetEveryObject() = 0;
    virtual const std::vector<TObject*>& GetObjectList() const = 0;
    virtual bool HasObject() const = 0;
    virtual int ObjectCount() const = 0;
    virtual void ReceiveObject(TObject* object) = 0;
};

template <class TObject>
class IObjectSource {
public:
    virtual ~IObjectSource() = default;
    virtual TObject* GetObject() = 0;
    virtual bool HasObject() const = 0;
    virtual engine::Event<TObject*>& OnGiveObject() = 0;
};

template <class TObject>
class IObjectReceiver {
public:
    virtual ~IObjectReceiver() = default;
    virtual void ReceiveObject(TObject* object) = 0;
    virtual engine::Event<TObject*>& ObjectReceived() = 0;
};

// A receiver whose objects arrive after a flight.
template <class TObject>
class IDelayedObjectReceiver : public virtual IObjectReceiver<TObject> {
public:
    virtual engine::Event<TObject*>& ObjectReceiveBegan() = 0;
    virtual engine::Event<TObject*>& ObjectReceiveCompleted() = 0;
};

// How far a carried stack sways at a height (an index in a column, a layer in a grid).
class IObjectStackShiftSource {
public:
    virtual ~IObjectStackShiftSource() = default;
    virtual float GetShiftAmount(float height) const = 0;
};
