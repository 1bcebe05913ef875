#include "operations/queues/QueueManager.h"

QueueManager* QueueManager::Board(bool report) {
    auto* board = dynamic_cast<QueueManager*>(Singleton<RegistrationManager<ICustomerQueue>>::Instance());
    if (!board && report) ZanthLogger::LogError("The scene has no QueueManager; no customer finds a line");
    return board;
}

ICustomerQueue* QueueManager::GetCustomerQueue(HotelSection section) {
    for (ICustomerQueue* line : Registered()) {
        auto* holder = dynamic_cast<IHotelSectionHolder*>(line);
        if (holder && holder->Section() == section) return line;
    }
    return nullptr;
}
