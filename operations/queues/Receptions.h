#pragma once
// The desks where the lines are served. The hotel reception's work zone
// runs only while a room is free and the front customer, armed with its
// action, stands at the front; the zone's completion fires that action.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "operations/queues/CustomerQueues.h"
#include "operations/zones/ActionPoint.h"
#include "player/stacks/ResourceStacks.h"

template <class T>
class ReceptionBase : public engine::Behaviour {
public:
    virtual void CheckMethod() = 0;
    void Update() override { CheckMethod(); }
    T* CustomerQueue() const { return _customerQueue.get(); }

    static void Reflect(engine::TypeBuilder<ReceptionBase>& t) { t.Field("_customerQueue", &ReceptionBase::_customerQueue); }

protected:
    engine::Ref<T> _customerQueue;
};

class ReceptionHotel : public ReceptionBase<CustomerQueueHotel> {
    using Base = ReceptionBase<CustomerQueueHotel>;

public:
    MultiColumnResourceStack* MoneyStack() const { return _moneyStack.get(); }
    ::ActionPoint* ActionPoint() const { return _actionPoint.get(); }

    // The front customer's action, set by the line; true once the customer
    // started acting (a room was free). Empty while nobody waits to act.
    std::function<bool()> CustomerAction;

    // The zone is paused unless a room is free, the current customer stands
    // at the front and its action is armed, so no completion is wasted.
    void CheckMethod() override;
    // Bound to the zone's response. The action stays armed when it could not
    // start (the last room went in the same frame) and fires at the next completion.
    void MakeCustomerAct();

    static void Reflect(engine::TypeBuilder<ReceptionHotel>& t) {
        // Ahead of the zone, so the zone sees this frame's pause.
        t.Base<Base>(ShortTypeName<Base>())
            .Order(-1)
            .Field("_moneyStack", &ReceptionHotel::_moneyStack)
            .Field("_actionPoint", &ReceptionHotel::_actionPoint)
            .Method("MakeCustomerAct", &ReceptionHotel::MakeCustomerAct);
    }

private:
    engine::Ref<MultiColumnResourceStack> _moneyStack;
    engine::Ref<::ActionPoint> _actionPoint;
};

class ReceptionRestaurant : public ReceptionBase<CustomerQueueRestaurant> {
    using Base = ReceptionBase<CustomerQueueRestaurant>;

public:
    void CheckMethod() override {}

    static void Reflect(engine::TypeBuilder<ReceptionRestaurant>& t) { t.Base<Base>(ShortTypeName<Base>()); }
};
