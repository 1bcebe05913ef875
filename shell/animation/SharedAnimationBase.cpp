/*
 * Tweens are kept in a map keyed by the holder's address. Registering makes one, Animate restarts
 * it and unregistering kills it, so a holder must unregister before it is destroyed. Both
 * registering and animating rebuild a tween that is no longer active.
 */
#include "shell/animation/SharedAnimationBase.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/Transform.h"

engine::Tween SharedAnimationBase::MakeTween(ITransformHolder& holder) {
    engine::Tween tween = CreateTween(holder.Transform());
    tween.SetAutoKill(false).Pause();
    return tween;
}

void SharedAnimationBase::RegisterAnimatedObject(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    if (it == _tweens.end()) {
        _tweens.emplace(&holder, MakeTween(holder));
    } else if (!it->second.IsActive()) {
        // Its tween went with an engine or a transform that is gone.
        it->second = MakeTween(holder);
    }
}

void SharedAnimationBase::UnregisterAnimatedObject(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    if (it == _tweens.end()) return;
    it->second.Kill();
    _tweens.erase(it);
}

void SharedAnimationBase::Animate(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    if (it == _tweens.end()) {
        ZanthLogger::LogError("Animated object is not registered for animation!", &holder.Transform());
        return;
    }
    engine::Tween& tween = it->second;
    if (!tween.IsActive()) tween = MakeTween(holder);
    // With _animateIfTweening off, a 0.2 s tween ignores a second call at 0.1 s, while a call at
    // 0.3 s restarts it.
    if (_animateIfTweening || !tween.IsPlaying()) tween.Restart().Play();
}
