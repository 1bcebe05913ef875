#pragma once
// Loads scenes asynchronously with activation held at 90 %, raising the load
// events around it. Sits on the persistent root, since its wait routine
// runs across the scene change.
#include <functional>
#include <memory>
#include <string>

#include "core/services/Singleton.h"
#include "core/events/SceneLoaderEvents.h"

namespace engine {
class AsyncOperation;
}

class SceneLoader : public Singleton<SceneLoader>, public SceneLoaderEvents {
public:
    static void LoadSceneAsync(const std::string& sceneName, std::function<void()> onComplete = nullptr);
    static void LoadSceneAsync(int buildIndex, std::function<void()> onComplete = nullptr);
    // From BeforeLoadScene until LoadingCompleted (or a failed load).
    static bool IsLoading() { return _loading; }

    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SceneLoader>& t) { t.Base<Singleton<SceneLoader>>("Singleton<SceneLoader>"); }

private:
    void Begin(std::shared_ptr<engine::AsyncOperation> operation, std::function<void()> onComplete);
    engine::Routine WaitForLoad(std::shared_ptr<engine::AsyncOperation> operation, std::function<void()> onComplete);
    static void SetLoading(bool loading);

    inline static bool _loading = false;
};
