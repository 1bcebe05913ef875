/*
 * Both LoadSceneAsync overloads raise BeforeLoadScene, get an operation from the scene manager and
 * pass it to Begin, which starts the wait routine. The routine polls once a frame, runs the
 * callback, then allows activation and waits for the end. SetLoading changes the loading flag and
 * the hold on save cycles together.
 */
#include "shell/SceneLoader.h"

#include "core/save/SaveManager.h"
#include "engine/scene/SceneManager.h"

void SceneLoader::SetLoading(bool loading) {
    _loading = loading;
    SaveManager::SetCyclesHeld(loading);
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName, std::function<void()> onComplete) {
    SceneLoader& self = Live();
    // Raised before Begin sets the hold, so a save cycle started by a listener comes ahead of it.
    BeforeLoadScene.Raise();
    self.Begin(engine::SceneManager::Instance().LoadSceneAsync(sceneName), std::move(onComplete));
}

void SceneLoader::LoadSceneAsync(int buildIndex, std::function<void()> onComplete) {
    SceneLoader& self = Live();
    BeforeLoadScene.Raise();
    self.Begin(engine::SceneManager::Instance().LoadSceneAsync(buildIndex), std::move(onComplete));
}

void SceneLoader::Begin(std::shared_ptr<engine::AsyncOperation> operation, std::function<void()> onComplete) {
    if (!operation) return;  // the scene manager has logged why
    SetLoading(true);
    StartRoutine(WaitForLoad(std::move(operation), std::move(onComplete)));
}

engine::Routine SceneLoader::WaitForLoad(std::shared_ptr<engine::AsyncOperation> operation,
                                         std::function<void()> onComplete) {
    // Holding activation lets onComplete run before the new scene becomes active; LevelManager
    // switches the default save database there.
    operation->allowSceneActivation = false;
    LoadingBegan.Raise();
    // Progress waits at 0.9 while activation is held, so the loop must end there; isDone ends it
    // for an operation that finishes below that.
    while (operation->progress() < 0.9f && !operation->isDone()) {
        LoadingProgressChanged.Raise(operation->progress());
        co_await engine::NextFrame();
    }
    if (!operation->error().empty()) {
        ZanthLogger::LogError("Loading a scene failed: " + operation->error(), this);
        SetLoading(false);
        co_return;
    }
    if (onComplete) onComplete();
    operation->allowSceneActivation = true;
    while (!operation->isDone()) co_await engine::NextFrame();
    // Cleared before the last events, so a listener sees IsLoading() as false and can ask for
    // another level.
    SetLoading(false);
    LoadingProgressChanged.Raise(1.0f);
    LoadingCompleted.Raise();
}

void SceneLoader::OnDestroy() {
    // A load whose routine dies with this object must not keep saves held.
    if (_loading) SetLoading(false);
}
