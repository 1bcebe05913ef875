#pragma once
// Pauses and resumes game time; every scene load resumes it.
#include "core/services/Singleton.h"
#include "engine/core/Event.h"

class GamePauser : public Singleton<GamePauser> {
public:
    // Time scale 0 when paused, 1 otherwise.
    static void SetPause(bool pause);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<GamePauser>& t) {
        t.Base<Singleton<GamePauser>>("Singleton<GamePauser>").Method("SetPause", &GamePauser::SetPauseMethod);
    }

private:
    void SetPauseMethod(bool pause) { SetPause(pause); }
    engine::EventHandle _beforeLoad;
};
