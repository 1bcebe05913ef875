/*
 * Tracks an effect's tweens from creation to completion. Animate clears the flag before
 * AnimateObject creates or restarts tweens, and subclasses pass theirs through Own so that IsDone,
 * KillTweens and RestartTweens can reach them.
 */
#include "shell/uifx/UIFXBase.h"

void UIFXBase::Animate() {
    Completed = false;
    AnimateObject();
    if (_effectTweens.empty()) Complete();
}

bool UIFXBase::IsDone() const {
    if (Completed) return true;
    for (const engine::Tween& tween : _effectTweens)
        if (tween.IsActive()) return false;
    return true;
}

std::vector<engine::Transform*> UIFXBase::LiveObjects() const {
    std::vector<engine::Transform*> out;
    for (const engine::Ref<engine::Transform>& object : _objectsToAnimate)
        if (object) out.push_back(object.get());
    return out;
}

engine::Tween UIFXBase::Own(engine::Tween tween, bool reportsCompletion) {
    // Auto-kill is off so that RestartTweens can replay a tween that has finished.
    tween.SetAutoKill(false);
    if (reportsCompletion) {
        // The callback holds a raw this, so it checks the weak pointer before touching the effect.
        // With several reporting tweens, the first to finish completes the effect.
        std::weak_ptr<bool> alive = _alive;
        tween.AddOnComplete([this, alive] {
            if (!alive.expired()) Complete();
        });
    }
    _effectTweens.push_back(tween);
    return tween;
}

void UIFXBase::KillTweens() {
    for (const engine::Tween& tween : _effectTweens) tween.Kill();
    _effectTweens.clear();
}

void UIFXBase::RestartTweens() {
    for (engine::Tween& tween : _effectTweens) tween.Restart(true);
}
