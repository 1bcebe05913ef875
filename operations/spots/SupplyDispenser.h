#pragma once
// A counter of available items of one kind (the towel shelf, the food
// counter) that hands them out one at a time at its giving point, making
// each item as it goes. It is listed for assistants while enabled.
#include "core/services/IRegisterable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/spots/SupplyActionPoint.h"
#include "operations/supplies/SupplyObject.h"

class SupplyDispenser : public engine::Behaviour,
                        public ISupplySpecificationHolder,
                        public ISupplyAmountHolder,
                        public IRegisterable {
public:
    OptionalSupply SupplySpecification() const override { return _supplySpecification; }
    engine::Event<>& OnActivate() override { return _onActivate; }
    engine::Event<>& OnDeactivate() override { return _onDeactivate; }
    int CurrentAmount() const override { return _currentAmount; }
    // Clamped to 0..capacity; raises OnStatsChanged.
    void SetCurrentAmount(int amount);
    int Capacity() const override { return _capacity; }
    engine::Event<int, int>& OnStatsChanged() override { return _onStatsChanged; }

    bool HasSpace() const { return _currentAmount < _capacity; }
    bool IsEmpty() const { return _currentAmount == 0; }
    // Where assistants walk to; the dispenser's own transform without a point.
    engine::Transform& ActionPoint() const;
    SupplyActionPoint* SupplyActionPointComponent() const { return _supplyActionPoint.get(); }

    void GiveResource(StaffBase& staff);
    // A new item of the dispenser's kind taken off the count; null when the count is 0.
    SupplyObject* RequestResource();
    void AddSupply(int amount) { SetCurrentAmount(_currentAmount + amount); }

    void Register() override;
    void Deregister() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Detach(); }

    static void Reflect(engine::TypeBuilder<SupplyDispenser>& t) {
        t.Implements("ISupplySpecificationHolder").Implements("ISupplyAmountHolder").Implements("IRegisterable")
            .Field("_capacity", &SupplyDispenser::_capacity)
            .Field("_currentAmount", &SupplyDispenser::_currentAmount)
            .Field("_supplySpecification", &SupplyDispenser::_supplySpecification)
            .Field("_spawnPoint", &SupplyDispenser::_spawnPoint)
            .Field("_supplyActionPoint", &SupplyDispenser::_supplyActionPoint)
            .Method("AddSupply", &SupplyDispenser::AddSupply);
    }

private:
    // The giving point serves this dispenser while it is enabled.
    void Attach();
    void Detach();

    int _capacity = 10;
    int _currentAmount = 0;
    ::SupplySpecification _supplySpecification;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<SupplyActionPoint> _supplyActionPoint;
    engine::Event<> _onActivate, _onDeactivate;
    engine::Event<int, int> _onStatsChanged;
    engine::EventHandle _validatedHandle;
};
