/*
 * SetTarget stores the target and the follow flag that Update reads in later frames, and
 * ClearTarget lets go of the target. The arrow, the label and the shape of the bob are reflected
 * fields, while the target and the flag are run-time state and are not.
 */
#pragma once
// The arrow that bobs over a target, with an optional label; it follows a
// moving target when asked to.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "shell/attention/WorldSpaceAttentionPointerBase.h"

class WorldSpaceAttentionPointer : public WorldSpaceAttentionPointerBase {
public:
    void SetTarget(const AttentionPointerSettings& settings) override;
    void ClearTarget() override;
    void Update() override;

    // Either may be null: each use of the arrow or the text checks it first, and the rest still
    // works.
    void Setup(engine::Transform* arrow, engine::Text* text) {
        _animatedPointerTransform.Reset(arrow);
        _attentionText.Reset(text);
    }
    // Null after ClearTarget and also once the target itself has been destroyed.
    engine::Transform* target() const { return _targetTransform.get(); }

    static void Reflect(engine::TypeBuilder<WorldSpaceAttentionPointer>& t) {
        t.Base<WorldSpaceAttentionPointerBase>("WorldSpaceAttentionPointerBase")
            .Field("_animatedPointerTransform", &WorldSpaceAttentionPointer::_animatedPointerTransform)
            .Field("_animationOffset", &WorldSpaceAttentionPointer::_animationOffset)
            .Field("_animationDuration", &WorldSpaceAttentionPointer::_animationDuration)
            .Field("_animationEase", &WorldSpaceAttentionPointer::_animationEase)
            .Field("_attentionText", &WorldSpaceAttentionPointer::_attentionText);
    }

private:
    void StopArrow();
    void SetTextShown(bool shown);

    engine::Ref<engine::Transform> _animatedPointerTransform;
    // Added to the request's PointerOffset to get the far end of the bob, so it is a distance from
    // the start and not a place.
    glm::vec3 _animationOffset{0, 1, 0};
    float _animationDuration = 0.5f;
    engine::Ease _animationEase = engine::Ease::InOutSine;
    engine::Ref<engine::Text> _attentionText;
    engine::Ref<engine::Transform> _targetTransform;
    // ClearTarget leaves this as it was; Update still moves nothing then, because the target is
    // null.
    bool _followTarget = false;
};
