/*
 * Both effects take the same path: put recorded colours back, build tweens if the base's list is
 * empty, hand them to Own and restart. The two templates do the work for images and texts alike,
 * and each effect keeps its graphics and their default colours as parallel lists.
 */
#include "shell/uifx/UIFX_Flashes.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

namespace {

// Pairs the lists by index; an empty reference is passed over without shifting the pairs after it.
template <class G>
void RestoreDefaults(const std::vector<engine::Ref<G>>& graphics, const std::vector<engine::Color>& defaults) {
    for (size_t i = 0; i < graphics.size() && i < defaults.size(); ++i)
        if (graphics[i]) graphics[i]->SetColor(defaults[i]);
}

// Records each graphic's colour as its default and tweens it to the flash colour.
template <class G>
std::vector<engine::Tween> BuildFlashes(const std::vector<engine::Transform*>& objects, const engine::Color& flash,
                                        std::vector<engine::Ref<G>>& graphics, std::vector<engine::Color>& defaults,
                                        float duration, float delay, bool loop) {
    std::vector<engine::Tween> tweens;
    graphics.clear();
    defaults.clear();
    for (engine::Transform* object : objects) {
        G* graphic = object->gameObject().template GetComponent<G>();
        // Skipped before either list grows, so entry i of both lists belongs to the same graphic.
        if (!graphic) continue;
        graphics.emplace_back(graphic);
        defaults.push_back(graphic->color());
        engine::Tween tween =
            engine::UiTween::ColorTo(*graphic, flash, duration).SetDelay(delay).SetEase(engine::Ease::Linear);
        // -1 repeats without end, and Yoyo plays alternate passes backwards, so the colour returns
        // smoothly.
        if (loop) tween.SetLoops(-1, engine::LoopType::Yoyo);
        tweens.push_back(tween);
    }
    return tweens;
}

}  // namespace

void UIFX_ImageFlash::AnimateObject() {
    // Must come before the build, which records current colours as defaults: a half-flashed colour
    // would otherwise become the default. On the first play the lists are empty and nothing
    // changes.
    RestoreDefaults(_images, _defaultColors);
    if (_effectTweens.empty())
        for (engine::Tween& tween :
             BuildFlashes(LiveObjects(), _flashColor, _images, _defaultColors, _effectDuration, _delay, _loop))
            Own(tween, !_loop);
    RestartTweens();
}

void UIFX_TextFlash::AnimateObject() {
    RestoreDefaults(_texts, _defaultColors);
    if (_effectTweens.empty())
        for (engine::Tween& tween :
             BuildFlashes(LiveObjects(), _flashColor, _texts, _defaultColors, _effectDuration, _delay, _loop))
            Own(tween, !_loop);
    RestartTweens();
}
