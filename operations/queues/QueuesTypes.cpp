#include "operations/queues/QueuesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/queues/QueueActors.h"
#include "operations/queues/QueueManager.h"

void RegisterQueuesTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<QueueActor>("QueueActor");
    registry.Add<QueueActorNavmeshBase>("QueueActorNavmeshBase");
    registry.Add<QueueActorPathBase>("QueueActorPathBase");
    registry.Add<QueueManager>("QueueManager");
}
