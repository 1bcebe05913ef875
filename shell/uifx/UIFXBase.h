#pragma once
// One UI tween effect: a record with its own parameters that tweens a list of
// UI objects and says when it has completed. Controllers hold lists of them
// (UIFXController); each kind is a subclass registered under its name.
#include <memory>
#include <vector>

#include "engine/core/PolymorphicRecord.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

class IUIFX {
public:
    virtual ~IUIFX() = default;
    virtual void Animate() = 0;
    virtual void Complete() = 0;
};

class UIFXBase : public engine::PolymorphicRecord, public IUIFX {
public:
    // Clears Completed and plays. An effect left with nothing to animate (no
    // live objects, none carrying what it animates) completes at once, so a
    // controller waiting for it goes on.
    void Animate() override;
    void Complete() override { Completed = true; }

    // Completed, or every tween it made is gone (its object was destroyed).
    bool IsDone() const;

    std::vector<engine::Ref<engine::Transform>>& ObjectsToAnimate() { return _objectsToAnimate; }
    const std::vector<engine::Tween>& EffectTweens() const { return _effectTweens; }

    bool Completed = false;

    static void Reflect(engine::TypeBuilder<UIFXBase>& t) {
        t.Implements("IUIFX")
            .Field("_objectsToAnimate", &UIFXBase::_objectsToAnimate)
            .Field("_effectDuration", &UIFXBase::_effectDuration)
            .Field("_delay", &UIFXBase::_delay)
            .Field("_loop", &UIFXBase::_loop);
    }

protected:
    virtual void AnimateObject() = 0;

    // The live objects of the list, in order.
    std::vector<engine::Transform*> LiveObjects() const;
    // Marks the tween as this effect's: kept alive, and completing the effect
    // when it completes.
    engine::Tween Own(engine::Tween tween, bool reportsCompletion = true);
    // Stops and forgets the tweens made so far.
    void KillTweens();
    // Restarts every tween from the beginning, its delay included.
    void RestartTweens();

    std::vector<engine::Ref<engine::Transform>> _objectsToAnimate;
    float _effectDuration = 0.3f;
    float _delay = 0;
    bool _loop = false;
    std::vector<engine::Tween> _effectTweens;

private:
    // Completion callbacks outlive nothing: a tween finishing after its
    // effect went (with its controller) finds this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
