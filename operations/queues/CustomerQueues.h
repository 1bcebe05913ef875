#pragma once
// The two customer lines. The hotel line arms its reception with the front
// customer's action; the reception's work zone fires it. The restaurant line
// waits while the food counter is empty or no seat is free, then gives the
// front customer a plate and a seat and sends it to the food stand.
#include "core/services/IRegisterable.h"
#include "operations/queues/ActorQueue.h"
#include "operations/queues/CustomerQueueMember.h"
#include "operations/queues/HotelSection.h"
#include "operations/queues/ICustomerQueue.h"

class ReceptionHotel;
class ReceptionRestaurant;
class SupplyDispenser;

// What both lines share: joining, the leave event, the fixed section and
// the registration with the QueueManager.
class CustomerQueue : public ActorQueueNavmeshBase<CustomerQueueMember>,
                      public ICustomerQueue,
                      public IHotelSectionHolder,
                      public IRegisterable {
    using Base = ActorQueueNavmeshBase<CustomerQueueMember>;

public:
    engine::Event<>& OnCustomerLeft() override { return _onCustomerLeft; }
    void Join(CustomerQueueMember& member) override { Base::Join(member); }
    // A line's section is fixed.
    void SetSection(HotelSection section) override;

    void Register() override;
    void Deregister() override;

    void Awake() override;
    // Taken out of the registry so that nobody finds a destroyed line.
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<CustomerQueue>& t) {
        t.Base<Base>(ShortTypeName<Base>()).Implements("ICustomerQueue").Implements("IHotelSectionHolder").Implements("IRegisterable");
    }

protected:
    // The current customer acts; true, and OnCustomerLeft raised, only when it started acting.
    bool HandleCustomerAction();

private:
    engine::Event<> _onCustomerLeft;
};

class CustomerQueueHotel : public CustomerQueue {
public:
    HotelSection Section() const override { return HotelSection::Hotel; }
    ReceptionHotel* Reception() const { return _reception.get(); }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CustomerQueueHotel>& t);

protected:
    bool OnBeforeCurrentActorActs() override;

private:
    engine::Ref<ReceptionHotel> _reception;
};

class CustomerQueueRestaurant : public CustomerQueue {
public:
    HotelSection Section() const override { return HotelSection::Restaurant; }
    engine::Transform* FoodStandPoint() const { return _foodStandPoint.get(); }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CustomerQueueRestaurant>& t);

protected:
    // Without food on the counter or a free seat it is tried again next frame.
    bool OnBeforeCurrentActorActs() override;

private:
    engine::Ref<ReceptionRestaurant> _reception;
    engine::Ref<engine::Transform> _foodStandPoint;
    engine::Ref<SupplyDispenser> _supplyDispenser;
};
