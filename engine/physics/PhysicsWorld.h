#pragma once
// The engine's physics world: every enabled collider in a Bullet collision
// world. Each fixed step it places the colliders where their transforms are,
// finds the trigger pairs that overlap and raises enter, stay and exit on
// their objects (exits first, then enters, then stays, each in collider
// creation order). Get it with engine.Module<PhysicsWorld>(); game code
// mostly goes through the Physics facade.
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

struct PhysicsWorldImpl;

class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's world (made on first use); null without an engine.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    // Right after FixedUpdate, before other modules' fixed steps.
    int Priority() const override { return -100; }

    void SyncTransforms();
    const PhysicsSettings& settings();
    void ApplySettings(PhysicsSettings settings);
    PhysicsSettings& mutableSettings();

    // Colliders holding Bullet objects, and those of them in the collision world.
    size_t bodyCount() const;
    size_t activeBodyCount() const;

    PhysicsWorldImpl& impl() { return *_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace engine
