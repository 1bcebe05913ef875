#pragma once
// A hotel guest made by the spawner at the hotel line. Its life is a
// transition-table machine: queue at the reception and pay for a room, stay
// in the room, queue at the restaurant for a plate and a seat, eat, pay at
// the table and walk out, where it is destroyed. Every payment flies as
// money objects into the pile it is paying into.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/services/IRegisterable.h"
#include "core/statemachines/table/StateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "operations/queues/HotelSection.h"
#include "operations/supplies/SupplyObject.h"
#include "player/movement/CharacterControllerDestination.h"
#include "player/stacks/ResourceStacks.h"
#include "player/stacks/SingleColumnStack.h"

namespace engine {
class Animator;
}
class CustomerQueueMember;
class Room;
class TableSpot;

class Customer : public engine::Behaviour, public IRegisterable, public IHotelSectionHolder {
public:
    // The values of the money objects a payment is split into: up to
    // `visualCount` equal ones and one more for the remainder; a payment
    // smaller than that count is one object per coin. They sum to `amount`
    // and none is worth 0; nothing for an amount of 0 or less.
    static std::vector<int> SplitPayment(int amount, int visualCount);

    // Throws each object of the split, `_moneyThrowInterval` apart, into
    // MoneyStack; `onEnd` runs one interval after the last.
    engine::Routine PayingRoutine(int amount, std::function<void()> onEnd);
    void PayMoney(int amount, std::function<void()> onEnd);
    // One money object of `value` flying from the drop position into MoneyStack.
    void SpawnMoney(int value);
    // The arrival callback replaces any earlier one.
    void SetDestination(const glm::vec3& position, std::function<void()> onReach = {});
    void HandleCustomerDestroy();

    HotelSection Section() const override { return _hotelSection; }
    void SetSection(HotelSection section) override { _hotelSection = section; }
    void Register() override;
    void Deregister() override;

    float StayTimeInRoom() const { return _stayTimeInRoom; }
    float StayTimeAtTable() const { return _stayTimeAtTable; }
    int MoneyToReception() const { return _moneyToReception; }
    int MoneyToTable() const { return _moneyToTable; }
    int VisualMoneyObjectAmount() const { return _visualMoneyObjectAmount; }
    CharacterControllerDestinationBase* CharacterController() const { return _characterController.get(); }
    CustomerQueueMember* QueueMember() const { return _queueMember.get(); }
    engine::Transform* MoneyDropPosition() const { return _moneyDropPosition.get(); }
    engine::Animator* Animator() const { return _animator.get(); }
    SingleColumnStack<SupplyObject>* Stack() const { return _stack.get(); }
    MultiColumnResourceStack* MoneyStack() const { return _moneyStack.get(); }
    void SetMoneyStack(MultiColumnResourceStack* stack) { _moneyStack.Reset(stack); }
    Room* GetRoom() const;
    void SetRoom(Room* room);
    TableSpot* GetTableSpot() const;
    void SetTableSpot(TableSpot* seat);
    // The seat taken in this customer's name, from the hand-over at the food
    // stand until it has eaten; given back if the customer goes before that.
    void HoldSeat(TableSpot* seat);
    bool PaidInReception() const { return _paidInReception; }
    void SetPaidInReception(bool value) { _paidInReception = value; }
    bool ReadyToExitRoom() const { return _readyToExitRoom; }
    void SetReadyToExitRoom(bool value) { _readyToExitRoom = value; }
    bool ReadyToExitTable() const { return _readyToExitTable; }
    void SetReadyToExitTable(bool value) { _readyToExitTable = value; }
    // The current step's class name; empty before the first frame.
    std::string CurrentStateName() const;

    void Start() override;
    void Update() override;
    // A customer gone early (its level unloaded, a debug clear) gives back
    // the room and the seat held for it, so they are handed out again.
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<Customer>& t);

private:
    void BuildStateMachine();

    float _stayTimeInRoom = 5;
    float _stayTimeAtTable = 5;
    int _moneyToReception = 20;
    int _moneyToTable = 20;
    int _visualMoneyObjectAmount = 5;
    HotelSection _hotelSection = HotelSection::Hotel;
    engine::Ref<CharacterControllerDestinationBase> _characterController;
    engine::Ref<CustomerQueueMember> _queueMember;
    engine::Ref<engine::Transform> _moneyDropPosition;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<SingleColumnStack<SupplyObject>> _stack;
    engine::Ref<MultiColumnResourceStack> _moneyStack;
    float _moneyThrowInterval = 0.2f;
    engine::Ref<Room> _room;
    engine::Ref<TableSpot> _tableSpot;
    engine::Ref<TableSpot> _heldSeat;
    bool _paidInReception = false;
    bool _readyToExitRoom = false;
    bool _readyToExitTable = false;
    std::unique_ptr<ZanthGames::StateMachine_V2::StateMachine> _customerStateMachine;
};
