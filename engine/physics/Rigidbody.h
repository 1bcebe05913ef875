#pragma once
// Marks an object as a moving body for the physics world. Nothing here is
// simulated: every body goes where its transform puts it (kinematic), and a
// Rigidbody only makes its colliders (on its object and below, up to the
// next Rigidbody) count as a body for trigger events.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Rigidbody final : public Behaviour {
public:
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    // Kept for scene files; bodies are always moved by their transform.
    bool _isKinematic = true;
};

}  // namespace engine
