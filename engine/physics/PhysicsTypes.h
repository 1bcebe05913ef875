#pragma once
namespace engine {
// Registers the collider, Rigidbody and CharacterController components so
// scene files can add them. Safe to call more than once.
void RegisterPhysicsTypes();
}  // namespace engine
