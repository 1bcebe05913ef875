#pragma once
// The customer's place in a line. Acting means, at the hotel, taking a free
// room and paying for it; at the restaurant, nothing more than being done.
#include "operations/queues/QueueActors.h"

class Customer;

class CustomerQueueMember : public QueueActorNavmeshBase {
public:
    Customer* GetCustomer() const { return _customer.get(); }
    void Act() override;

    static void Reflect(engine::TypeBuilder<CustomerQueueMember>& t);

private:
    // Without a free room nothing happens: the customer keeps waiting at the front.
    void HotelAction(Customer& customer);
    void RestaurantAction();

    engine::Ref<Customer> _customer;
};
