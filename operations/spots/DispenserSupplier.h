#pragma once
// Adds one item to a dispenser each time a request spot is fulfilled (the
// kitchen's plates going onto the food counter).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "operations/spots/SupplyDispenser.h"
#include "operations/spots/SupplyRequestSpot.h"

class DispenserSupplier : public engine::Behaviour {
public:
    void HandleSupply() {
        if (_dispenser) _dispenser->AddSupply(1);
    }

    void Awake() override {
        if (_supplyRequestSpot) _handle = _supplyRequestSpot->OnRequestFullfiled().Subscribe([this] { HandleSupply(); });
    }
    void OnDestroy() override {
        if (_supplyRequestSpot) _supplyRequestSpot->OnRequestFullfiled().Unsubscribe(_handle);
    }

    static void Reflect(engine::TypeBuilder<DispenserSupplier>& t) {
        t.Field("_dispenser", &DispenserSupplier::_dispenser).Field("_supplyRequestSpot", &DispenserSupplier::_supplyRequestSpot);
    }

private:
    engine::Ref<SupplyDispenser> _dispenser;
    engine::Ref<SupplyRequestSpot> _supplyRequestSpot;
    engine::EventHandle _handle;
};
