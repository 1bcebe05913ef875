#pragma once
// The steps of a customer's life, each a state of its machine.
#include "core/statemachines/table/BaseState.h"

namespace engine {
class Animator;
}
class Customer;
class SupplyObject;

class CustomerState : public ZanthGames::StateMachine_V2::BaseState {
public:
    explicit CustomerState(Customer& customer) : _customer(customer) {}
    void OnEnter() override {}
    void Update() override {}
    void OnExit() override {}

protected:
    Customer& _customer;
};

// Queued in the hotel line, then paying at the reception.
class CustomerHotelEnterState final : public CustomerState {
public:
    using CustomerState::CustomerState;
    void OnEnter() override;
};

// In its room from the first arrival at the room's point for the stay time.
class CustomerRoomState final : public CustomerState {
public:
    CustomerRoomState(Customer& customer, engine::Animator* animator) : CustomerState(customer), _animator(animator) {}
    void OnEnter() override;
    void Update() override;
    // The room turns dirty once its guest has left.
    void OnExit() override;
    // Ends the stay at once.
    void HandleRoomExit();
    bool ReachedRoom() const { return _reachedRoom; }

private:
    void GoToRoom();
    void HandleRoomReach();

    engine::Animator* _animator;
    bool _reachedRoom = false;
    float _timer = 0;
};

// Queued in the restaurant line, then fetching its plate at the food stand.
class CustomerRestaurantEnterState final : public CustomerState {
public:
    using CustomerState::CustomerState;
    void OnEnter() override;
};

// Walks to its seat, eats for the stay time, then pays into the table's pile.
class CustomerTableState final : public CustomerState {
public:
    using CustomerState::CustomerState;
    void OnEnter() override;
    void Update() override;
    bool ReachedTable() const { return _reachedTable; }

private:
    void HandleCustomerReachingTable();
    void HandleCustomerFinishEating();
    void HandleTableExit();

    bool _reachedTable = false;
    float _timer = 0;
    SupplyObject* _foodPlate = nullptr;
};

// Walks to the exit and is destroyed there.
class CustomerExitState final : public CustomerState {
public:
    using CustomerState::CustomerState;
    void OnEnter() override;
};

// A step no customer takes yet; every operation throws.
class CustomerAdditionalActivityState final : public CustomerState {
public:
    using CustomerState::CustomerState;
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
};
