/*
 * Enters four navigation components in the shared type registry, each under a fixed string name
 * that has to match what scene files use.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/SplinePath.h"

namespace engine {

void RegisterNavTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Add<NavMeshAgent>("NavMeshAgent");
    registry.Add<NavMeshSurface>("NavMeshSurface");
    registry.Add<NavMeshSource>("NavMeshSource");
    registry.Add<SplinePath>("SplinePath");
}

}  // namespace engine
