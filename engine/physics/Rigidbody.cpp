#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
// Colliders look for their Rigidbody again at the next sync.
void RigidbodiesChanged() {
    if (Engine* engine = Engine::Current())
        if (PhysicsWorld* world = engine->FindModule<PhysicsWorld>()) ++world->impl().rigidbodyEpoch;
}
}  // namespace

void Rigidbody::OnEnable() { RigidbodiesChanged(); }
void Rigidbody::OnDisable() { RigidbodiesChanged(); }

}  // namespace engine
