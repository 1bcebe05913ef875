#pragma once
// The engine's physics world: every enabled collider in a Bullet collision
// world. Each fixed step it places the colliders where their transforms are,
// finds the trigger pairs that overlap and raises enter, stay and exit on
// their objects (exits first, then enters, then stays, each in collider
// creation order). Get it with engine.Module<PhysicsWorld>(); game code
// mostly goes through the Physics facade.
//
// Settings come from content/physics.json when the content folder holds one
// (read the first time they are needed once the content is set up):
//   {"layers": {"8": "Player", "9": "Pickup"},
//    "ignoreLayerCollisions": [["Player", "Pickup"]],
//    "queriesHitTriggers": true,
//    "gravity": [0, -9.81, 0]}
// Every key is optional; named layers add to or rename the built-in ones
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/loop/Engine.h"
#include "engine/platform/Json.h"

namespace engine {

struct PhysicsWorldImpl;

struct PhysicsSettings {
    std::array<std::string, 32> layerNames;
    // Bit j of collisionMasks[i]: layers i and j interact.
    std::array<std::uint32_t, 32> collisionMasks;
    bool queriesHitTriggers = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    PhysicsSettings();
    // Reads a settings document; ContentError names `file`, the JSON pointer
    // of the bad value and what was expected.
    static PhysicsSettings Read(const Json& json, std::string_view file);
    int NameToLayer(std::string_view name) const;
    void SetLayerCollision(int layer1, int layer2, bool collide);
};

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
