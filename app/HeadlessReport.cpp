/*
 * Builds one line of text from the engine's current state, appending each part in a fixed order. A
 * part whose source is absent, such as the scene, the player or the unlock manager, is left out.
 * It only reads state and keeps nothing between calls.
 */
#include "app/HeadlessReport.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "player/resources/Resource.h"
#include "world/unlockables/UnlockableManager.h"

std::string DescribeGameState(engine::Engine& engine) {
    std::string line = fmt::format("t={:.1f}s", engine.time().time);
    if (engine::Scene* scene = engine.world().activeScene()) line += " scene " + scene->name();
    auto players = engine.world().FindGameObjectsWithTag("Player");
    if (!players.empty()) {
        // Only the first object tagged Player is reported.
        const glm::vec3 p = players.front()->transform().position();
        line += fmt::format(" | player at ({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
    }
    if (auto* scenes = engine.FindModule<engine::SceneManager>()) {
        std::string wallet;
        for (const Resource* r : scenes->assets().LoadedOfType<Resource>())
            wallet += fmt::format("{}{} {}", wallet.empty() ? "" : ", ", r->Id().empty() ? r->name() : r->Id(), r->Amount());
        if (!wallet.empty()) line += " | wallet: " + wallet;
    }
    if (const UnlockableManager* unlocks = UnlockableManager::Instance()) {
        std::string names;
        for (const auto& node : unlocks->LiveObjects())
            if (node->IsUnlocked()) names += (names.empty() ? "" : ", ") + node->Name;
        // An empty list still prints "none", unlike the wallet part, which disappears when no
        // resource is loaded.
        line += " | unlocked: " + (names.empty() ? std::string("none") : names);
    }
    return line;
}
