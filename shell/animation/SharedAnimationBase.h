#pragma once
// One tween recipe played on many objects (every object of a stack punches
// the same way): each registered holder gets its own kept-alive tween,
// restarted on Animate.
#include <map>

#include "core/pools/ITransformHolder.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

class SharedAnimationBase : public engine::DataAsset {
public:
    // Once per holder: its tween is made paused and kept after completing.
    void RegisterAnimatedObject(ITransformHolder& holder);
    // Stops and forgets the holder's tween, so pooled objects enabled and
    // disabled over and over leave no tweens behind.
    void UnregisterAnimatedObject(ITransformHolder& holder);
    // Restarts the holder's tween, unless it is playing and the recipe
    // waits for it to finish.
    void Animate(ITransformHolder& holder);

    size_t RegisteredCount() const { return _tweens.size(); }

    static void Reflect(engine::TypeBuilder<SharedAnimationBase>& t) {
        t.Field("_animateIfTweening", &SharedAnimationBase::_animateIfTweening);
    }

protected:
    virtual engine::Tween CreateTween(engine::Transform& transform) = 0;

private:
    engine::Tween MakeTween(ITransformHolder& holder);

    std::map<ITransformHolder*, engine::Tween> _tweens;
    bool _animateIfTweening = false;
};
