/*
 * Activate starts a loop with no end of its own, so the throb lasts until Deactivate kills it.
 * Both are registered by name along with the fields.
 */
#pragma once
// The tutorial's finger-click marker: a tapping finger over a button that
// throbs until the step is done.
#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

class PointerClickerActivator : public engine::Behaviour {
public:
    void Activate();
    // Leaves the button at scale 1, whatever its scale was before Activate.
    void Deactivate();

    static void Reflect(engine::TypeBuilder<PointerClickerActivator>& t) {
        t.Field("_fingerClickAnimation", &PointerClickerActivator::_fingerClickAnimation)
            .Field("_buttonTransform", &PointerClickerActivator::_buttonTransform)
            .Field("_buttonScaleSettings", &PointerClickerActivator::_buttonScaleSettings)
            .Method("Activate", &PointerClickerActivator::Activate)
            .Method("Deactivate", &PointerClickerActivator::Deactivate);
    }

private:
    engine::Ref<engine::GameObject> _fingerClickAnimation;
    engine::Ref<engine::Transform> _buttonTransform;
    // Describes one pass of the throb; the yoyo loop supplies the way back.
    ObjectScaleTweenSettings _buttonScaleSettings;
};
