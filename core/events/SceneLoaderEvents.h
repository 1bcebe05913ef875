#pragma once
// The static events of a scene load. Raised by the shell's scene loader and
// here, below it, so the save system can hook its save cycle into a load.
#include "engine/core/Event.h"

struct SceneLoaderEvents {
    // Before every load starts, while the old level's objects still exist.
    inline static engine::Event<> BeforeLoadScene;
    inline static engine::Event<> LoadingBegan;
    inline static engine::Event<> LoadingCompleted;
    inline static engine::Event<float> LoadingProgressChanged;
};
