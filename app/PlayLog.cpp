/*
 * Compares resources and unlockables after each step with what was seen before and logs the
 * differences. Amounts are gathered on each step but reported at intervals, while an unlock is
 * logged in the step that finds it.
 */
#include "app/PlayLog.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "player/resources/Resource.h"
#include "world/unlockables/UnlockableManager.h"

namespace {
constexpr float kWalletReportInterval = 0.5f;
}

void PlayLog::AfterStep(engine::Engine& engine, float dt) {
    engine::Scene* scene = engine.world().activeScene();
    const std::string sceneName = scene ? scene->name() : std::string();
    // A new level starts from what it loaded: its first amounts and unlocks are not news.
    const bool fresh = sceneName != _scene;
    if (fresh) {
        _scene = sceneName;
        _wallet.clear();
        _unlocked.clear();
    }
    if (auto* scenes = engine.FindModule<engine::SceneManager>()) {
        for (const Resource* resource : scenes->assets().LoadedOfType<Resource>()) {
            const std::string name = resource->Id().empty() ? resource->name() : resource->Id();
            // A first sighting counts as already reported, so a starting amount is not logged; for
            // a known name try_emplace leaves the reported value alone.
            auto [it, added] = _wallet.try_emplace(name, Seen{resource->Amount(), resource->Amount()});
            it->second.amount = resource->Amount();
        }
    }
    _sinceReport += dt;
    if (_sinceReport >= kWalletReportInterval) {
        _sinceReport = 0;
        for (auto& [name, seen] : _wallet) {
            // Only the net change counts: 10 to 15 logs (+5), but 10 to 15 and back within one
            // interval logs nothing.
            if (seen.amount == seen.reported) continue;
            engine::Log::Message(fmt::format("{} {} ({:+d})", name, seen.amount, seen.amount - seen.reported));
            seen.reported = seen.amount;
        }
    }
    if (const UnlockableManager* unlocks = UnlockableManager::Instance()) {
        for (const auto& node : unlocks->LiveObjects()) {
            // The insert comes before the test of fresh, so unlocks found on a new level's first
            // step are remembered without being logged.
            if (!node->IsUnlocked() || !_unlocked.insert(node->Name).second || fresh) continue;
            engine::Log::Message("unlocked " + node->Name);
        }
    }
}
