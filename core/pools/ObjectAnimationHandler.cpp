/*
 * Tracks one tween at a time and turns its callbacks into begin, complete and kill events.
 * BeginAnimation stores the tween and hooks the callbacks, which lead to HandleAnimationComplete
 * or HandleAnimationKill. CancelAnimation kills the stored tween, and Reparent finishes with it.
 */
#include "core/pools/ObjectAnimationHandler.h"

#include "engine/core/Transform.h"

void ObjectAnimationHandler::BeginAnimation(engine::Tween tween, std::function<void()> onComplete) {
    // Passing the tween that is already stored must not kill it, hence the comparison.
    if (IsAnimating() && !(_tween == tween)) CancelAnimation(false);
    _tween = tween;
    OnAnimationComplete.Clear();
    if (onComplete) OnAnimationComplete.Subscribe(std::move(onComplete));
    OnAnimationBegin.Raise();

    // Callbacks of a tween that has since been replaced are ignored: a tween
    // finishing inside its own completion chain is killed after the next one began.
    std::weak_ptr<char> alive = _alive;
    const engine::TweenId id = tween.id();
    tween.AddOnComplete([this, alive, id] {
        if (!alive.expired() && _tween.id() == id) HandleAnimationComplete();
    });
    tween.AddOnKill([this, alive, id] {
        if (!alive.expired() && _tween.id() == id) HandleAnimationKill();
    });
}

bool ObjectAnimationHandler::IsAnimating() const { return HasTween() && _tween.IsPlaying(); }

void ObjectAnimationHandler::HandleAnimationKill() {
    // Cleared before the event is raised, so a listener that begins a new animation doesn't have
    // its tween wiped afterwards.
    _tween = {};
    OnAnimationKill.Raise();
}

void ObjectAnimationHandler::HandleAnimationComplete() { OnAnimationComplete.Raise(); }

void ObjectAnimationHandler::CancelAnimation(bool complete) {
    // The scale is reset even when there is no tween to kill.
    Transform().SetLocalScale(glm::vec3(1));
    if (HasTween()) _tween.Kill(complete);
}

void ObjectAnimationHandler::Reparent(engine::Transform* newParent) {
    Transform().SetParent(newParent, true);
    // Cancelling after the parent change makes the local scale of 1 hold under the new parent.
    CancelAnimation(false);
}
