/*
 * Adds the customer component classes to the engine's type registry, each under a string name
 * equal to its class name.
 */
#include "operations/customers/CustomersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/customers/Customer.h"
#include "operations/customers/CustomerManager.h"
#include "operations/customers/CustomerSpawner.h"

void RegisterCustomersTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<Customer>("Customer");
    registry.Add<CustomerSpawner>("CustomerSpawner");
    registry.Add<CustomerManager>("CustomerManager");
}
