#pragma once
// A machine (a washing machine, a kitchen) that consumes the items its
// request spot hands it and, one per `_conversionTime`, adds one item to
// its dispenser. Both its waiting count and the dispenser's count are
// capped at the dispenser's capacity.
#include "core/services/IRegisterable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyRequestSpot.h"
#include "operations/zones/IProgressHolder.h"

class SupplyTransformator : public engine::Behaviour,
                            public IRegisterable,
                            public ISupplySpecificationHolder,
                            public IProgressHolder {
public:
    OptionalSupply SupplySpecification() const override;
    engine::Event<>& OnActivate() override { return _onActivate; }
    engine::Event<>& OnDeactivate() override { return _onDeactivate; }
    // A conversion time of 0 or less converts one item a frame.
    float Goal() const override { return _conversionTime; }
    float Progress() const override { return _timer; }
    engine::Event<float>& OnProgressChanged() override { return _onProgressChanged; }
    // Raised after each conversion.
    engine::Event<>& OnCompleted() override { return _onCompleted; }

    int SuppliesInTransformator() const { return _suppliesInTransformator; }
    engine::Transform& RequestSpotPosition() const;
    engine::Transform& DispenserPosition() const;
    SupplyDispenser* Dispenser() const { return _dispenser.get(); }

    void AddConvertable(SupplyObject* item);
    void ProcessSupply();

    void Register() override;
    void Deregister() override;

    void OnEnable() override { Register(); }
    void OnDisable() override { Deregister(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SupplyTransformator>& t) {
        t.Implements("IRegisterable").Implements("ISupplySpecificationHolder").Implements("IProgressHolder")
            .Field("_conversionTime", &SupplyTransformator::_conversionTime)
            .Field("_requestSpot", &SupplyTransformator::_requestSpot)
            .Field("_requestSpotPosition", &SupplyTransformator::_requestSpotPosition)
            .Field("_dispenser", &SupplyTransformator::_dispenser)
            .Field("_dispenserPosition", &SupplyTransformator::_dispenserPosition);
    }

private:
    int DispenserCapacity() const { return _dispenser ? _dispenser->Capacity() : 0; }

    float _conversionTime = 2;
    int _suppliesInTransformator = 0;
    engine::Ref<SupplyRequestSpot> _requestSpot;
    engine::Ref<engine::Transform> _requestSpotPosition;
    engine::Ref<SupplyDispenser> _dispenser;
    engine::Ref<engine::Transform> _dispenserPosition;
    float _timer = 0;
    engine::Event<> _onActivate, _onDeactivate, _onCompleted;
    engine::Event<float> _onProgressChanged;
    engine::EventHandle _handledHandle;
};
