/*
 * Finds a customer line by hotel section, cross-casting each registered line to the interface that
 * tells its section and passing over lines that lack it.
 */
#include "operations/queues/QueueManager.h"

QueueManager* QueueManager::Board(bool report) {
    return InstanceAs<QueueManager>("QueueManager", report);
}

ICustomerQueue* QueueManager::GetCustomerQueue(HotelSection section) {
    for (ICustomerQueue* line : Registered()) {
        auto* holder = dynamic_cast<IHotelSectionHolder*>(line);
        if (holder && holder->Section() == section) return line;
    }
    return nullptr;
}
