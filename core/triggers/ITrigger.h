#pragma once
// Something that tells when a thing of kind T comes in and goes out, for
// code that only needs the two events.
#include "engine/core/Event.h"

template <class T>
class ITrigger {
public:
    virtual ~ITrigger() = default;
    virtual engine::Event<T>& OnEnter() = 0;
    virtual engine::Event<T>& OnExit() = 0;
};
