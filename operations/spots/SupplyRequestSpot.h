/*
 * Declares the receiving counterpart of a providing spot. Outside code opens a round with Request
 * and learns of its end from OnRequestFullfiled. What becomes of each item afterwards depends on
 * the dealing type, and a consumer such as SupplyTransformator takes items over through
 * OnSupplyHandled.
 */
#pragma once
// A spot that asks for items of one kind (clean towels for a room, used
// ones for a machine) and takes them from carriers at its taking point.
// A request is fulfilled when as many items as asked for have been taken;
// an open request is posted as a job for preparers.
#include <cstdint>
#include <memory>

#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/jobs/JobBoards.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/spots/SupplyActionPoint.h"
#include "operations/supplies/SupplyStacks.h"


// What the spot does with an item once it has landed.
enum class SupplyDealingType : std::int32_t { Undefined = 0, ReturnToPool = 1, InvokeEvent = 2 };

class SupplyRequestSpot : public engine::Behaviour, public ISupplySpecificationHolder, public ISupplyAmountHolder {
public:
    OptionalSupply SupplySpecification() const override { return _supplyRequest; }
    engine::Event<>& OnActivate() override { return _onActivate; }
    engine::Event<>& OnDeactivate() override { return _onDeactivate; }
    int CurrentAmount() const override { return _currentAmount; }
    // The number of items that fulfils one request, not the size of the pile.
    int Capacity() const override { return _requestAmount; }
    engine::Event<int, int>& OnStatsChanged() override { return _onStatsChanged; }
    // Raised while the job is still posted and, on a one-time spot, before the point is switched
    // off.
    engine::Event<>& OnRequestFullfiled() { return _onRequestFullfiled; }
    // The handler owns the item from then on.
    engine::Event<SupplyObject*>& OnSupplyHandled() { return _onSupplyHandled; }

    // False until the first round finishes, and false again from each Request on.
    bool RequestFullfilled() const { return _requestFullfilled; }
    bool Register() const { return _register; }
    // Only changes the flag; it neither posts nor withdraws a job. RegisterJob and DeregisterJob
    // read it when they are called.
    void SetRegister(bool value) { _register = value; }
    bool HasSpace() const { return _currentAmount < _requestAmount; }
    bool IsEmpty() const { return _currentAmount == 0; }
    SupplyActionPoint* ActionPoint() const { return _actionPoint.get(); }
    SupplyResourceStack_Single* Pile() const { return _stack.get(); }
    SupplyRequestJob* RequestJob() const { return _requestJob.get(); }

    void Request();
    void ReceiveSupply(StaffBase& staff);
    // Also callable by name through Reflect. It does not check the count, so it ends the round
    // however many items have been taken.
    void FinishRequest();
    void RegisterJob();
    void DeregisterJob();
    void HandleSupply(SupplyObject* item);
    // Sends the count first, then the requested amount.
    void UpdateAmount() { _onStatsChanged.Raise(_currentAmount, _requestAmount); }

    void Awake() override;
    void Start() override { UpdateAmount(); }
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SupplyRequestSpot>& t) {
        t.Implements("ISupplySpecificationHolder").Implements("ISupplyAmountHolder")
            .Field("_requestAmount", &SupplyRequestSpot::_requestAmount)
            .Field("_register", &SupplyRequestSpot::_register)
            .Field("_oneTime", &SupplyRequestSpot::_oneTime)
            .Field("_supplyDealingType", &SupplyRequestSpot::_supplyDealingType)
            .Field("_supplyRequest", &SupplyRequestSpot::_supplyRequest)
            .Field("_receivePoint", &SupplyRequestSpot::_receivePoint)
            .Field("_tweenSettings", &SupplyRequestSpot::_tweenSettings)
            .Field("_actionPoint", &SupplyRequestSpot::_actionPoint)
            .Field("_stack", &SupplyRequestSpot::_stack)
            .Method("Request", &SupplyRequestSpot::Request)
            .Method("FinishRequest", &SupplyRequestSpot::FinishRequest);
    }

private:
    void SetPointActive(bool active);

    int _requestAmount = 1;
    // Items taken in the current round, whether or not they are still in the pile. It returns to 0
    // when the round finishes, even if the items stay.
    int _currentAmount = 0;
    bool _register = true;
    // True closes the point after one round, and another Request is needed to open it again.
    bool _oneTime = true;
    // Undefined leaves items in the pile, ReturnToPool recycles each one, and InvokeEvent passes
    // each to OnSupplyHandled. A spot feeding a SupplyTransformator needs InvokeEvent, or the
    // machine is never told of an item.
    SupplyDealingType _supplyDealingType = SupplyDealingType::Undefined;
    ::SupplySpecification _supplyRequest;
    engine::Ref<engine::Transform> _receivePoint;
    ObjectTravelTweenSettings _tweenSettings;
    engine::Ref<SupplyActionPoint> _actionPoint;
    engine::Ref<SupplyResourceStack_Single> _stack;
    bool _requestFullfilled = false;
    PostedJob<SupplyRequestJob, SupplyRequestManager> _requestJob;

    engine::Event<> _onRequestFullfiled, _onActivate, _onDeactivate;
    engine::Event<SupplyObject*> _onSupplyHandled;
    engine::Event<int, int> _onStatsChanged;
    // One handle for the action point and one for the pile. Both handlers capture `this`, so
    // OnDestroy removes both.
    engine::EventHandle _validatedHandle, _landedHandle;
};
