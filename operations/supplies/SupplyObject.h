#pragma once
// A pooled supply item (a towel, a plate). It shows the one visual child
// that matches its kind; in the pool it has no kind.
#include <vector>

#include "core/pools/AnimatedPooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "operations/supplies/SupplySpecification.h"

class SupplyObject : public AnimatedPooledObject {
public:
    struct SupplyTypeVisualData {
        ::SupplySpecification SupplySpecification;
        engine::Ref<engine::GameObject> Visual;
        static void Reflect(engine::TypeBuilder<SupplyTypeVisualData>& t) {
            t.Field("SupplySpecification", &SupplyTypeVisualData::SupplySpecification)
                .Field("Visual", &SupplyTypeVisualData::Visual);
        }
    };

    const OptionalSupply& SupplySpecification() const { return _supplySpecification; }

    // Shows the visual of `kind` and takes that kind; a kind with no
    // visual shows nothing and leaves the item without one.
    void Setup(const ::SupplySpecification& kind);
    void ReturnToPool() override;

    static void Reflect(engine::TypeBuilder<SupplyObject>& t) {
        t.Base<AnimatedPooledObject>("AnimatedPooledObject").Field("_visualData", &SupplyObject::_visualData);
    }

private:
    std::vector<SupplyTypeVisualData> _visualData;
    OptionalSupply _supplySpecification;
};
