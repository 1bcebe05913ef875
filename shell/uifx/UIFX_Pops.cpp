/*
 * Each effect puts its objects at the starting state and then restarts the tweens. Pop-in and
 * pop-up reuse the tweens of the first play, while pop-out replaces its own. Pop-down runs the
 * pop-up's code and differs just in the answer of SnapsToEndAtCompletion.
 */
#include "shell/uifx/UIFX_Pops.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

void UIFX_PopIn::AnimateObject() {
    const std::vector<engine::Transform*> objects = LiveObjects();
    if (_effectTweens.empty()) {
        for (engine::Transform* object : objects) {
            object->SetLocalScale(glm::vec3(0));
            Own(engine::Tween::Scale(*object, 1.0f, _effectDuration).SetEase(_ease).Pause());
        }
    }
    // Needed on replays, when the objects stand at full size or part-way there.
    for (engine::Transform* object : objects) object->SetLocalScale(glm::vec3(0));
    RestartTweens();
}

void UIFX_PopOut::AnimateObject() {
    // Without this, each play would add another set of tweens on the same objects.
    KillTweens();
    for (engine::Transform* object : LiveObjects()) {
        object->SetLocalScale(glm::vec3(1));
        Own(engine::Tween::Scale(*object, 0.0f, _effectDuration).SetEase(_ease));
    }
    RestartTweens();
}

void UIFX_PopUp::AnimateObject() {
    // Anchored positions have two axes, so z of both fields is dropped.
    const glm::vec2 start(_startPosition);
    const glm::vec2 end(_endPosition);
    std::vector<engine::RectTransform*> rects;
    for (engine::Transform* object : LiveObjects())
        if (auto* rect = object->gameObject().GetComponent<engine::RectTransform>()) rects.push_back(rect);
    if (_effectTweens.empty()) {
        for (engine::RectTransform* rect : rects) {
            rect->SetAnchoredPosition(start);
            engine::Tween move =
                engine::UiTween::AnchorPos(*rect, end, _effectDuration).SetEase(_ease).SetDelay(_delay).Pause();
            if (SnapsToEndAtCompletion()) {
                engine::Ref<engine::RectTransform> target(rect);
                // Runs after this method has returned, hence the copied end and a reference that
                // can be tested in case the rectangle is gone.
                move.AddOnComplete([target, end] {
                    if (target) target->SetAnchoredPosition(end);
                });
            }
            Own(move);
        }
    }
    for (engine::RectTransform* rect : rects) rect->SetAnchoredPosition(start);
    RestartTweens();
}
