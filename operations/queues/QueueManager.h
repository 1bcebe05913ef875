#pragma once
// The scene's registry of customer lines, where customers find the line of their section.
#include "core/services/RegistrationManager.h"
#include "operations/queues/HotelSection.h"
#include "operations/queues/ICustomerQueue.h"

class QueueManager : public RegistrationManager<ICustomerQueue> {
public:
    // The scene's registry, or null (logged unless `report` is off) when the scene has none.
    static QueueManager* Board(bool report = true);
    // The first registered line of that section, or null.
    ICustomerQueue* GetCustomerQueue(HotelSection section);

    static void Reflect(engine::TypeBuilder<QueueManager>& t) {
        t.Base<RegistrationManager<ICustomerQueue>>(ShortTypeName<RegistrationManager<ICustomerQueue>>());
    }
};
