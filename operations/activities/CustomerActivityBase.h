#pragma once
// A room or seat that one customer at a time uses. Each runs its own
// machine over three flags and cycles through being prepared, used and
// cleaned; its dirty spots put out what has to be carried away afterwards.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/services/IRegisterable.h"
#include "core/statemachines/table/StateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "operations/activities/SpotSubscriptions.h"
#include "operations/spots/SupplyRequestCleaner.h"
#include "player/stacks/ResourceStacks.h"

class SupplyProvidingSpot;

class CustomerActivityBase : public engine::Behaviour, public IActivityGarbageHolder, public IRegisterable {
public:
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool value) { SetFlag(_isReady, value); }
    bool IsOccupied() const { return _isOccupied; }
    void SetIsOccupied(bool value) { SetFlag(_isOccupied, value); }
    bool IsClean() const { return _isClean; }
    void SetIsClean(bool value) { SetFlag(_isClean, value); }

    engine::Transform* ActivityPoint() const { return _activityPoint.get(); }
    MultiColumnResourceStack* MoneyStack() const { return _moneyStack.get(); }
    void SetMoneyStack(MultiColumnResourceStack* stack) { _moneyStack.Reset(stack); }

    // A customer may be given it now. Only clean, ready and unoccupied
    // activities qualify; subclasses add what their machine requires.
    virtual bool IsFree() const { return _isClean && _isReady && !_isOccupied; }

    engine::Event<>& OnGarbageShouldClear() override { return _onGarbageShouldClear; }
    // The current state's class name; empty before the first frame.
    std::string CurrentStateName() const;

    void Awake() override;
    void OnEnable() override { Register(); }
    void OnDisable() override { Deregister(); }
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The delivered items are cleared, then every dirty spot puts out its items.
    virtual void MakeDirty();

    static void Reflect(engine::TypeBuilder<CustomerActivityBase>& t) {
        t.Implements("IActivityGarbageHolder").Implements("IRegisterable")
            .Field("_activityPoint", &CustomerActivityBase::_activityPoint)
            .Field("_moneyStack", &CustomerActivityBase::_moneyStack);
    }

protected:
    virtual void InitializeDirtySpots();
    virtual void InitializeStateMachine() = 0;
    // Builds the machine anew; the subclass adds its states and enters the first.
    ZanthGames::StateMachine_V2::StateMachine& NewStateMachine();
    template <class TState> bool IsInState() const {
        const auto* node = _stateMachine ? _stateMachine->CurrentNode() : nullptr;
        return node && typeid(node->State()) == typeid(TState);
    }
    // A flag or the machine's state changed, so IsFree may answer otherwise;
    // a registry keeping answers about its activities hears it here. The
    // machine's state is reported once its update is over (the states' own
    // updates change nothing IsFree reads).
    virtual void OnAvailabilityChanged() {}

private:
    void SetFlag(bool& flag, bool value) {
        if (flag == value) return;
        flag = value;
        OnAvailabilityChanged();
    }
    void CheckRoomCleaned();

    bool _isReady = false;
    bool _isOccupied = false;
    bool _isClean = false;
    engine::Ref<engine::Transform> _activityPoint;
    engine::Ref<MultiColumnResourceStack> _moneyStack;
    SpotSubscriptions<SupplyProvidingSpot> _dirtyProvidingSpots;
    std::unique_ptr<ZanthGames::StateMachine_V2::StateMachine> _stateMachine;
    engine::Event<> _onGarbageShouldClear;
};
