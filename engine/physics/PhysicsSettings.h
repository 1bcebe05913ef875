#pragma once
// Layers, which of them interact, whether queries hit triggers, and gravity:
// the physics world's settings.
//
// They come from content/physics.json when the content folder holds one
// (read the first time they are needed once the content is set up):
//   {"layers": {"8": "Player", "9": "Pickup"},
//    "ignoreLayerCollisions": [["Player", "Pickup"]],
//    "queriesHitTriggers": true,
//    "gravity": [0, -9.81, 0]}
// Every key is optional; named layers add to or rename the built-in ones
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/platform/Json.h"

namespace engine {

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

}  // namespace engine
