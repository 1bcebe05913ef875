#pragma once
// The static events of a scene load. Header-only, so the save system can
// subscribe its save cycle without linking the shell.
#include "engine/core/Event.h"

struct SceneLoaderEvents {
    // Before every load starts, while the old level's objects still exist.
    inline static engine::Event<> BeforeLoadScene;
    inline static engine::Event<> LoadingBegan;
    inline static engine::Event<> LoadingCompleted;
    inline static engine::Event<float> LoadingProgressChanged;
};
