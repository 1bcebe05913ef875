#pragma once
// The one tween running on an animated object (a resource flying into a
// stack, a plate carried to a table): starting another replaces it, and
// listeners hear when it begins, completes or is killed.
#include <functional>
#include <memory>

#include "core/pools/ITransformHolder.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

class ObjectAnimationHandler;

class IAnimatedObject : public virtual ITransformHolder {
public:
    virtual ObjectAnimationHandler& AnimationHandler() = 0;
};

class ObjectAnimationHandler {
public:
    explicit ObjectAnimationHandler(IAnimatedObject& animatedObject) : _animatedObject(animatedObject) {}
    virtual ~ObjectAnimationHandler() = default;
    ObjectAnimationHandler(const ObjectAnimationHandler&) = delete;
    ObjectAnimationHandler& operator=(const ObjectAnimationHandler&) = delete;

    engine::Transform& Transform() { return _animatedObject.Transform(); }

    // A tween still running is cancelled first. `onComplete` becomes the only
    // subscriber of OnAnimationComplete.
    virtual void BeginAnimation(engine::Tween tween, std::function<void()> onComplete);
    virtual bool IsAnimating() const;
    virtual void HandleAnimationKill();
    virtual void HandleAnimationComplete();
    // Back to local scale 1, then kills the tween (completing it first when asked).
    virtual void CancelAnimation(bool complete);
    // Under `newParent`, keeping the world position, with no tween running.
    void Reparent(engine::Transform* newParent);

    engine::Event<> OnAnimationComplete;
    engine::Event<> OnAnimationKill;
    engine::Event<> OnAnimationBegin;

protected:
    bool HasTween() const { return _tween.id().index != engine::TweenId::kNone; }

    IAnimatedObject& _animatedObject;
    engine::Tween _tween;

private:
    // Tween callbacks may outlive the handler when the tween animates something else.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
