#pragma once
// Steps every enabled Animator of the engine once a frame, after Update and
// the routines (before tweens and LateUpdate), with the scaled frame time.
// Animators join while enabled on a live object, in the order they were enabled.
#include <vector>

#include "engine/loop/Engine.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineModule {
public:
    explicit AnimatorSystem(Engine&) {}

    void AfterUpdate(float dt, float unscaledDt) override;
    // Before the tweens, so a weight tweened this frame is seen next frame, as
    // any other value written after the animator's step.
    int Priority() const override { return -50; }

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t count() const;

private:
    std::vector<Animator*> _animators;  // null where one left during a step
    bool _stepping = false;
};

}  // namespace engine
