#pragma once
// A line that customers join; it tells when a customer leaves it for good
// (starts paying at the reception, or takes its food).
#include "engine/core/Event.h"

class CustomerQueueMember;

class ICustomerQueue {
public:
    virtual ~ICustomerQueue() = default;
    virtual engine::Event<>& OnCustomerLeft() = 0;
    virtual void Join(CustomerQueueMember& member) = 0;
};
