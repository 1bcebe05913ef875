/*
 * Adds the queue actors, the lines, their registry and the receptions to the engine's type
 * registry under string names. Bases listed here come before the types derived from them, and
 * names such as "QueueActor" match those the Reflect methods give for their bases.
 */
#include "operations/queues/QueuesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/queues/CustomerQueues.h"
#include "operations/queues/QueueManager.h"
#include "operations/queues/Receptions.h"

void RegisterQueuesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<QueueActor>("QueueActor");
    registry.Add<QueueActorNavmeshBase>("QueueActorNavmeshBase");
    registry.Add<QueueActorPathBase>("QueueActorPathBase");
    registry.Add<CustomerQueueMember>("CustomerQueueMember");
    registry.Add<CustomerQueue>("CustomerQueue");
    registry.Add<CustomerQueueHotel>("CustomerQueueHotel");
    registry.Add<CustomerQueueRestaurant>("CustomerQueueRestaurant");
    registry.Add<QueueManager>("QueueManager");
    registry.Add<ReceptionHotel>("ReceptionHotel");
    registry.Add<ReceptionRestaurant>("ReceptionRestaurant");
}
