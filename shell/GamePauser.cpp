/*
 * Switches the global time scale between 0 and 1 and keeps a scene-load subscription from Awake
 * until OnDestroy.
 */
#include "shell/GamePauser.h"

#include "engine/loop/Time.h"
#include "core/events/SceneLoaderEvents.h"

void GamePauser::SetPause(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : 1.0f); }

void GamePauser::Awake() {
    Singleton::Awake();
    // A duplicate must not subscribe as well.
    if (Instance() != this) return;
    _beforeLoad = SceneLoaderEvents::BeforeLoadScene.Subscribe([] { SetPause(false); });
}

void GamePauser::OnDestroy() { SceneLoaderEvents::BeforeLoadScene.Unsubscribe(_beforeLoad); }
