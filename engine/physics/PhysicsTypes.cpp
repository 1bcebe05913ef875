/*
 * Adds the physics components to the shared type registry, each under a string equal to its class
 * name. Scene files use these strings, so changing one changes what they must say.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Add<Collider>("Collider");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<MeshCollider>("MeshCollider");
    registry.Add<HeightFieldCollider>("HeightFieldCollider");
    registry.Add<CharacterController>("CharacterController");
    registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace engine
