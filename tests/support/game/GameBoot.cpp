/*
 * Runs the real game inside a test, with its saves in a store file in the test's own folder.
 * Content changes must come before Boot, which picks the copy if there is one. PlayUntil, InLevel
 * and Quit need a booted world.
 */
#include "tests/support/game/GameBoot.h"

#include "core/save/InternalSaveHandler.h"
#include "core/save/SaveManager.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/game/SaveProbe.h"

namespace testing_support {

std::string SaveKey(const char* databaseId) { return std::string("pr-zanth-game-name-save-data/") + databaseId; }

GameBoot::GameBoot() {
    RegisterGameTypes();
    // These settings are static, so an earlier test could have changed them.
    SaveSystem::Internal::InternalSaveHandler::SetDefaultDatabase(0);
    SaveManager::SetCyclesHeld(false);
    OpenStore();
}

GameBoot::~GameBoot() {
    // The world goes first, so the shared store is still there for anything that saves while it is
    // torn down.
    _world.reset();
    engine::PreferenceStore::SetShared(nullptr);
}

void GameBoot::OpenStore() { engine::PreferenceStore::SetShared(std::make_unique<engine::PreferenceStore>(dir / "prefs.db")); }

const ContentCopy& GameBoot::CopyContent() {
    // The copy is made once, so later calls add to the same changed files.
    if (!_content) _content = std::make_unique<ContentCopy>();
    return *_content;
}

void GameBoot::AddSaveProbes() {
    RegisterSaveProbe();
    const ContentCopy& content = CopyContent();
    engine::AssetDatabase assets(content);
    const auto levels = engine::BuildList::Read(assets).scenes;
    // Index 0 is the start scene, which gets no probe.
    for (size_t i = 1; i < levels.size(); ++i) {
        engine::Json probe = engine::Json::parse(R"({"id": "probe", "name": "", "components": [
            {"type": "SaveProbe", "fields": {"_key": "level_visits"}}]})");
        probe["name"] = levels[i].name + " Save Probe";
        content.AddToScene(levels[i].path, probe);
    }
}

TestWorld& GameBoot::Boot() {
    _world = std::make_unique<TestWorld>(_content ? _content->path() : ContentRoot());
    _world->scenes().LoadScene(0);
    return *_world;
}

TestWorld& GameBoot::PlayUntil(const char* level) {
    // The limit of 600 frames, 10 s of game time, turns a level that never loads into a failed
    // check and not an endless loop.
    for (int frame = 0; frame < 600 && !InLevel(level); ++frame) _world->Step();
    EXPECT_TRUE(InLevel(level));
    _world->StepSeconds(1.5);  // the loading screen fades out and lets the pointer through
    return *_world;
}

bool GameBoot::InLevel(const char* level) {
    engine::Scene* scene = _world->scenes().GetActiveScene();
    return scene && scene->name() == level;
}

void GameBoot::Quit() {
    _world->engine().SetApplicationPaused(true);
    _world.reset();
}

engine::Json GameBoot::Entry(const char* databaseId) {
    auto text = store().GetString(SaveKey(databaseId));
    // A missing entry gives a null value, so callers can tell it from a stored one.
    return text ? engine::Json::parse(*text) : engine::Json();
}

}  // namespace testing_support
