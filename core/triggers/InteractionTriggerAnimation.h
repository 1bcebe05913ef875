/*
 * Declares a component that joins a trigger to a transform's scale, with separate size, duration
 * and easing for each direction. The subscription member carries the link between them: it is made
 * on enable and dropped on disable.
 */
#pragma once
// Grows a transform to one uniform scale while something is in a trigger
// and shrinks it to another when it leaves (a pad lighting up under the player).
#include "core/triggers/SimpleTrigger.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

class InteractionTriggerAnimation : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<InteractionTriggerAnimation>& t) {
        t.Field("_simpleTrigger", &InteractionTriggerAnimation::_simpleTrigger)
            .Field("_scaleTransform", &InteractionTriggerAnimation::_scaleTransform)
            .Field("_upScaleDuration", &InteractionTriggerAnimation::_upScaleDuration)
            .Field("_downScaleDuration", &InteractionTriggerAnimation::_downScaleDuration)
            .Field("_upScaleEase", &InteractionTriggerAnimation::_upScaleEase)
            .Field("_downScaleEase", &InteractionTriggerAnimation::_downScaleEase)
            .Field("_upScale", &InteractionTriggerAnimation::_upScale)
            .Field("_downScale", &InteractionTriggerAnimation::_downScale);
    }

private:
    // Shared by both directions; the caller picks the up or down set of values.
    void ScaleTo(float scale, float duration, engine::Ease ease);

    engine::Ref<SimpleTrigger> _simpleTrigger;
    // The transform to scale is chosen separately from the trigger, so it can be another object.
    engine::Ref<engine::Transform> _scaleTransform;
    float _upScaleDuration = 0.25f;
    float _downScaleDuration = 0.25f;
    engine::Ease _upScaleEase = engine::Ease::InOutSine;
    engine::Ease _downScaleEase = engine::Ease::InOutSine;
    // With the defaults, entering scales to 4 and leaving to 3. Enabling applies neither, so the
    // transform keeps its own scale until the first event.
    float _upScale = 4.0f;
    float _downScale = 3.0f;
    SimpleTriggerSubscription _subscription;
};
