/*
 * Finds the customer registry by looking up the "CustomerManager" instance.
 */
#include "operations/customers/CustomerManager.h"

CustomerManager* CustomerManager::Board(bool report) {
    return InstanceAs<CustomerManager>("CustomerManager", report);
}
