/*
 * Steps a list of animators that may change while it is being walked. A removal during the pass
 * only blanks its slot, so the indexes stay valid, and the blanks are dropped once the pass ends.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SafeInvoke.h"

namespace engine {

void AnimatorSystem::AfterUpdate(float dt, float /*unscaledDt*/) {
    _stepping = true;
    // Animators enabled during the pass (by an event) join the next frame.
    const size_t count = _animators.size();
    // Goes by index, since an Add during a step may reallocate the vector and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i];
        if (!animator || animator->IsMarkedForDestroy()) continue;
        SafeInvoke("animator step", animator, [&] { animator->Step(dt); });
    }
    _stepping = false;
    std::erase(_animators, nullptr);
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) _animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    if (_stepping) *it = nullptr;
    else _animators.erase(it);
}

size_t AnimatorSystem::count() const {
    // Blanked slots are not counted, so the result also holds during a pass.
    return static_cast<size_t>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
