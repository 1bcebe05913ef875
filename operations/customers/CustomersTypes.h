#pragma once
// Registers the customer, its spawner and the customers' registry.
void RegisterCustomersTypes();
