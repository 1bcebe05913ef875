#pragma once
// Loads scenes of the build list (content/build.json; index 0 is the first
// scene) in single mode: the new scene's objects are prepared over frames
// while the progress climbs to 0.9, held there while activation is not
// allowed, then the old scene's objects are destroyed and the new ones built
// and woken in creation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Event.h"
#include "engine/loop/Engine.h"

namespace engine {

struct BuildList {
    struct Entry {
        std::string name;  // the file's stem: "S_Level_1"
        std::string path;  // under content/: "scenes/S_Level_1.json"
    };
    std::vector<Entry> scenes;

    // {"scenes": ["scenes/S_Start.json", ...]}
    static BuildList Read(AssetDatabase& assets, std::string_view path = "build.json");
    // -1 when no scene of the build has the name.
    int GetBuildIndexByName(std::string_view name) const;
};

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // Set when the load failed; the operation is then done and nothing changed.
    const std::string& error() const { return _error; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    std::string _error;
    int _buildIndex = -1;
    int _stage = 0;
    Json _scene;
};

class SceneManager final : public EngineModule {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    // The scene manager of the current engine (made on first use).
    static SceneManager& Instance();

    // Sets where content comes from and reads the build list.
    void Initialize(std::unique_ptr<AssetDatabase> assets);
    AssetDatabase& assets();
    const BuildList& buildList() const { return _buildList; }
    int GetBuildIndexByName(std::string_view name) const { return _buildList.GetBuildIndexByName(name); }
    int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.scenes.size()); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once; throws ContentError on a malformed scene file.
    Scene& LoadScene(int buildIndex);
    Scene& LoadScene(std::string_view name);

    Scene* GetActiveScene() const;

    // Raised after a scene activated (its objects awake), with the scene.
    Event<Scene&> sceneLoaded;

    void AfterLateUpdate() override;
    int Priority() const override { return 100; }

private:
    Scene& Activate(int buildIndex, const Json& scene);
    void Prepare();
    void Fail(const std::shared_ptr<AsyncOperation>& op, const std::string& error);
    Json ReadScene(int buildIndex) const;

    Engine& _engine;
    std::unique_ptr<AssetDatabase> _assets;
    BuildList _buildList;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
    EventHandle _frameStarted;
};

}  // namespace engine
