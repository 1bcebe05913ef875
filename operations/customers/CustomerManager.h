#pragma once
// The scene's registry of customers and the point where they leave.
#include "core/services/RegistrationManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Customer;

class CustomerManager : public RegistrationManager<Customer> {
public:
    // The scene's registry, or null (logged unless `report` is off) when the scene has none.
    static CustomerManager* Board(bool report = true);
    engine::Transform* ExitPoint() const { return _exitPoint.get(); }

    static void Reflect(engine::TypeBuilder<CustomerManager>& t) {
        t.Base<RegistrationManager<Customer>>(ShortTypeName<RegistrationManager<Customer>>())
            .Field("_exitPoint", &CustomerManager::_exitPoint);
    }

private:
    engine::Ref<engine::Transform> _exitPoint;
};
