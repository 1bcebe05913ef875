#pragma once
// Pooled objects that carry an animation handler (resources, supplies), with
// or without a pool key.
#include <memory>

#include "core/pools/ObjectAnimationHandler.h"
#include "core/pools/PooledObject.h"
#include "core/extensions/TypeName.h"

// Adds the handler to a pooled-object base; Create makes a fresh one.
template <class TPooledBase>
class AnimatedPooledObjectBase : public TPooledBase, public IAnimatedObject {
public:
    using TPooledBase::Create;
    void Create() override {
        TPooledBase::Create();
        _animationHandler = std::make_unique<ObjectAnimationHandler>(*this);
    }
    // A flight still running would otherwise land it somewhere, and tell
    // the stack it was flying to, after it went back.
    void Despawn() override {
        if (_animationHandler) _animationHandler->CancelAnimation(false);
        TPooledBase::Despawn();
    }
    ObjectAnimationHandler& AnimationHandler() override {
        // An object placed by hand rather than made by a pool has none yet.
        if (!_animationHandler) _animationHandler = std::make_unique<ObjectAnimationHandler>(*this);
        return *_animationHandler;
    }

private:
    std::unique_ptr<ObjectAnimationHandler> _animationHandler;
};

class AnimatedPooledObject : public AnimatedPooledObjectBase<PooledObject> {
public:
    static void Reflect(engine::TypeBuilder<AnimatedPooledObject>& t) {
        t.Base<PooledObject>("PooledObject").Implements("IAnimatedObject");
    }
};

template <class TKey>
class AnimatedKeyedPooledObject : public AnimatedPooledObjectBase<KeyedPooledObject<TKey>> {
public:
    static void Reflect(engine::TypeBuilder<AnimatedKeyedPooledObject>& t) {
        t.template Base<KeyedPooledObject<TKey>>(ShortTypeName<KeyedPooledObject<TKey>>()).Implements("IAnimatedObject");
    }
};
