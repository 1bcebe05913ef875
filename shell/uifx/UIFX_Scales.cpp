/*
 * The four effects build their tweens while the base's list is empty and otherwise just restart
 * them. Final sizes, durations and easing are therefore read at build time, whereas the starting
 * sizes are applied again on each play, before the restart.
 */
#include "shell/uifx/UIFX_Scales.h"

void UIFX_Pulse::AnimateObject() {
    const std::vector<engine::Transform*> objects = LiveObjects();
    if (_effectTweens.empty())
        for (engine::Transform* object : objects)
            Own(engine::Tween::Scale(*object, _finalScale, _effectDuration)
                    .SetDelay(_delay)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo),
                false);
    // A replay may catch the pulse at any size, so it is put back to the start first.
    for (engine::Transform* object : objects) object->SetLocalScale(glm::vec3(_startingScale));
    RestartTweens();
}

// Sets no starting size: the first play runs from whatever scale the object has.
void UIFX_Scale::AnimateObject() {
    if (_effectTweens.empty())
        for (engine::Transform* object : LiveObjects())
            Own(engine::Tween::Scale(*object, _finalScale, _effectDuration).SetDelay(_delay).SetEase(_ease));
    RestartTweens();
}

void UIFX_HorizontalScale::AnimateObject() {
    const std::vector<engine::Transform*> objects = LiveObjects();
    // Replaces x alone, so y and z keep the object's own values.
    auto setX = [](engine::Transform& t, float x) {
        glm::vec3 scale = t.localScale();
        scale.x = x;
        t.SetLocalScale(scale);
    };
    if (_effectTweens.empty())
        for (engine::Transform* object : objects) {
            // Holds just while the tween is made; the loop below sets x to _startingScale before
            // the restart.
            setX(*object, 0);
            Own(engine::Tween::ScaleX(*object, _finalScale, _effectDuration)
                    .SetDelay(_delay)
                    .SetEase(engine::Ease::InOutSine)
                    .Pause());
        }
    for (engine::Transform* object : objects) setX(*object, _startingScale);
    RestartTweens();
}

void UIFX_ScaleValued::AnimateObject() {
    const std::vector<engine::Transform*> objects = LiveObjects();
    if (_effectTweens.empty())
        for (engine::Transform* object : objects) {
            object->SetLocalScale(_startScale);
            Own(engine::Tween::Scale(*object, _endScale, _effectDuration).SetDelay(_delay).SetEase(_ease));
        }
    // Repeats the assignment above on the first play; on later ones it is what returns the objects
    // to the start.
    for (engine::Transform* object : objects) object->SetLocalScale(_startScale);
    RestartTweens();
}
