/*
 * Loads scenes from the build list, either at once or through a queue of operations, with Activate
 * as the step both ways share. Prepare advances a queued load at frame start, reading the file
 * first and raising the stage to 3; AfterLateUpdate then activates it once that is allowed. Only
 * the front operation moves, so queued loads finish in the order they were asked for. The load
 * calls go through assets() first, because the build list is empty until Initialize has run.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/SafeInvoke.h"
#include "engine/core/Serde.h"
#include "engine/platform/Log.h"

namespace engine {

BuildList BuildList::Read(AssetDatabase& assets, std::string_view path) {
    const Json json = assets.ReadJson(path);
    ReadContext ctx{std::string(path)};
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
        ctx.Fail("the build list is {\"scenes\": [\"scenes/...json\", ...]}");
    BuildList list;
    const Json& scenes = json["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        ReadContext::Scope scope(ctx, "scenes");
        ReadContext::Scope index(ctx, i);
        if (!scenes[i].is_string()) ctx.Fail("expected a scene path");
        std::string scenePath = scenes[i].get<std::string>();
        list.scenes.push_back({std::filesystem::path(scenePath).stem().string(), scenePath});
    }
    return list;
}

// Names are file stems, so two paths in different folders can share one; the first in the list
// wins.
int BuildList::GetBuildIndexByName(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

SceneManager::SceneManager(Engine& engine) : _engine(engine) {
    // The lambda holds this, so the destructor must unsubscribe it before the manager goes away.
    _frameStarted = engine.frameStarted.Subscribe([this] { Prepare(); });
}

SceneManager::~SceneManager() { _engine.frameStarted.Unsubscribe(_frameStarted); }

SceneManager& SceneManager::Instance() { return Engine::Current()->Module<SceneManager>(); }

void SceneManager::Initialize(std::unique_ptr<AssetDatabase> assets) {
    _assets = std::move(assets);
    // The world gets a plain pointer; this manager keeps ownership of the database.
    _engine.world().SetAssetProvider(_assets.get());
    _buildList = BuildList::Read(*_assets);
}

AssetDatabase& SceneManager::assets() {
    // Falls back to the default content folder when nobody called Initialize, which also fills the
    // build list before callers check an index against it.
    if (!_assets) Initialize(std::make_unique<AssetDatabase>(AssetDatabase::DefaultContentRoot()));
    return *_assets;
}

Scene* SceneManager::GetActiveScene() const { return _engine.world().activeScene(); }

// Needs _assets set and an index inside the list; the load calls ensure both before an operation
// is queued or read.
Json SceneManager::ReadScene(int buildIndex) const {
    const auto& entry = _buildList.scenes.at(static_cast<size_t>(buildIndex));
    Json json = _assets->ReadJson(entry.path);
    if (!json.is_object() || !json.contains("objects"))
        throw ContentError(entry.path + ": at /: a scene file is {\"objects\": [...]}");
    // Keys other than "objects" are refused, so a misspelt or misplaced key stops the load instead
    // of being ignored.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects")
            throw ContentError(entry.path + ": at /" + it.key() + ": unknown key in a scene file");
    return json;
}

Scene& SceneManager::Activate(int buildIndex, const Json& json) {
    World& world = _engine.world();
    const auto& entry = _buildList.scenes.at(static_cast<size_t>(buildIndex));
    // Single mode: the old scenes go first, so the new scene's Awake never sees them.
    std::vector<Scene*> old;
    // Collected first, so that unloading does not change the world's scene list while this loop
    // walks it. The persistent scene is left out and survives the load.
    for (const auto& s : world.scenes())
        if (s.get() != &world.persistentScene()) old.push_back(s.get());
    for (Scene* s : old) world.UnloadScene(*s);

    Scene& scene = world.CreateScene(entry.name, buildIndex, entry.path);
    world.SetActiveScene(&scene);
    // Set before the objects are built, so their Awake already reads the new scene's load time and
    // finds it active.
    _engine.time().levelLoadTime = _engine.time().time;
    BuildOptions options;
    options.file = entry.path;
    options.scene = &scene;
    options.byExecutionOrder = true;
    options.pointer = {"objects"};
    try {
        BuildObjects(json["objects"], options);
    } catch (...) {
        // Removes the partly built scene before passing the error on, so no half-made objects stay
        // behind.
        world.UnloadScene(scene);
        throw;
    }
    sceneLoaded.Raise(scene);
    return scene;
}

Scene& SceneManager::LoadScene(int buildIndex) {
    assets();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        throw ContentError("build.json: no scene with build index " + std::to_string(buildIndex));
    return Activate(buildIndex, ReadScene(buildIndex));
}

Scene& SceneManager::LoadScene(std::string_view name) {
    assets();
    int index = GetBuildIndexByName(name);
    if (index < 0) throw ContentError("build.json: no scene named '" + std::string(name) + "'");
    return LoadScene(index);
}

// An unknown name gives a logged error and a null result here, whereas LoadScene throws; callers
// must check the pointer.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    assets();
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    assets();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    // Nothing is read yet: the file is opened by Prepare when this operation reaches the front.
    _operations.push_back(op);
    return op;
}

void SceneManager::Prepare() {
    // Preparation advances at the start of each frame, so a routine that
    // polls the progress after Update sees it move every frame.
    if (_operations.empty()) return;
    std::shared_ptr<AsyncOperation> op = _operations.front();
    // Stage 3 means prepared; from here only AfterLateUpdate can finish the operation.
    if (op->_stage >= 3) return;
    try {
        switch (op->_stage) {
            case 0:  // read and parse the file
                op->_scene = ReadScene(op->_buildIndex);
                op->_progress = 0.3f;
                break;
            case 1:
                // This stage and the next do no loading and only move the progress, so it reads
                // 0.3, 0.6 and 0.9 after three successive calls.
                op->_progress = 0.6f;
                break;
            default:
                op->_progress = 0.9f;
                break;
        }
        ++op->_stage;
    } catch (...) {
        Fail(op, DescribeCurrentException());
    }
}

// The operation must be the front one, since the first queue entry is the one erased. It is marked
// done and removed before completed is raised, so handlers see its final state and a queue without
// it.
void SceneManager::Fail(const std::shared_ptr<AsyncOperation>& op, const std::string& error) {
    op->_error = error;
    op->_done = true;
    Log::Error("Scene load failed: " + error);
    _operations.erase(_operations.begin());
    op->completed.Raise(*op);
}

void SceneManager::AfterLateUpdate() {
    if (_operations.empty()) return;
    std::shared_ptr<AsyncOperation> op = _operations.front();
    // The flag is read again on each call, so setting it later releases a held load. While it is
    // held, the operations queued behind it wait too.
    if (op->_stage < 3 || !op->allowSceneActivation) return;
    try {
        Activate(op->_buildIndex, op->_scene);
    } catch (...) {
        Fail(op, DescribeCurrentException());
        return;
    }
    // Drops the parsed scene, which would otherwise stay in memory as long as a caller keeps the
    // operation.
    op->_scene = nullptr;
    op->_progress = 1.0f;
    op->_done = true;
    _operations.erase(_operations.begin());
    op->completed.Raise(*op);
}
}  // namespace engine
