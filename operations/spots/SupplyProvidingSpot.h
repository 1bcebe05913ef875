/*
 * Declares a spot whose pile, action point and posted job all follow one count. Other code fills
 * it through ResetSpot and watches it through the events and the amount interface. Handing over is
 * driven by the action point, whose validated event Awake ties to ProvideSupply.
 */
#pragma once
// A spot that puts out items of one kind for carriers to take away (the
// used towels of a dirty room, the empty plate on a dirty seat). Each reset
// puts out `_provideAmount` more and posts a job for cleaners; it counts as
// Provided while items still lie there.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/jobs/JobBoards.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/spots/SupplyActionPoint.h"
#include "operations/supplies/SupplyStacks.h"

class SupplyProvidingSpot : public engine::Behaviour, public ISupplySpecificationHolder, public ISupplyAmountHolder {
public:
    OptionalSupply SupplySpecification() const override { return _supplySpecification; }
    engine::Event<>& OnActivate() override { return _onActivate; }
    engine::Event<>& OnDeactivate() override { return _onDeactivate; }
    int CurrentAmount() const override { return _currentAmount; }
    // The size of one reset, not a ceiling: a reset of 2 over 1 leftover item reports 3 of 2.
    int Capacity() const override { return _provideAmount; }
    engine::Event<int, int>& OnStatsChanged() override { return _onStatsChanged; }
    engine::Event<>& OnProvided() { return _onProvided; }

    bool Provided() const { return _provided; }
    // Compares with one reset's worth; InitializeSupply does not consult it and adds its items
    // regardless.
    bool HasSpace() const { return _currentAmount < _provideAmount; }
    bool IsEmpty() const { return _currentAmount == 0; }
    SupplyActionPoint* ActionPoint() const { return _actionPoint.get(); }
    SupplyResourceStack_Single* Pile() const { return _stack.get(); }
    DirtySpotJob* Job() const { return _dirtySpotJob.get(); }

    void ResetSpot() { InitializeSupply(); }
    void InitializeSupply();
    void ProvideSupply(StaffBase& staff);
    void RegisterJob() { _dirtySpotJob.Post(*this); }
    void DeregisterJob() { _dirtySpotJob.Withdraw(); }
    // Sends the current count first, then the capacity. Call it after each change of
    // `_currentAmount`, since listeners are told of a change in no other way.
    void UpdateAmount() { _onStatsChanged.Raise(_currentAmount, _provideAmount); }

    void Awake() override;
    // Repeats the starting amount for listeners that subscribed after Awake.
    void Start() override { UpdateAmount(); }
    void OnDestroy() override;

    // Settings and scene references are exposed by name; running state such as the count, the
    // provided flag and the job stays out.
    static void Reflect(engine::TypeBuilder<SupplyProvidingSpot>& t) {
        t.Implements("ISupplySpecificationHolder").Implements("ISupplyAmountHolder")
            .Field("_provideAmount", &SupplyProvidingSpot::_provideAmount)
            .Field("_supplySpecification", &SupplyProvidingSpot::_supplySpecification)
            .Field("_spawnPoint", &SupplyProvidingSpot::_spawnPoint)
            .Field("_actionPoint", &SupplyProvidingSpot::_actionPoint)
            .Field("_stack", &SupplyProvidingSpot::_stack)
            .Method("ResetSpot", &SupplyProvidingSpot::ResetSpot);
    }

private:
    void SetPointActive(bool active);

    int _provideAmount = 1;
    // Raised once per item created and lowered once per item handed over.
    int _currentAmount = 0;
    ::SupplySpecification _supplySpecification;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<SupplyActionPoint> _actionPoint;
    engine::Ref<SupplyResourceStack_Single> _stack;
    bool _provided = false;
    PostedJob<DirtySpotJob, DirtySpotsManager> _dirtySpotJob;

    engine::Event<> _onProvided, _onActivate, _onDeactivate;
    engine::Event<int, int> _onStatsChanged;
    // Kept for OnDestroy: the subscribed handler captures `this` and must not outlive the spot.
    engine::EventHandle _validatedHandle;
};
