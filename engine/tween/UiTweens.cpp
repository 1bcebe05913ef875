/*
 * Builds tweens that read and write one UI component through a pair of lambdas, with that
 * component set as the tween's target. The lambdas hold a plain reference to the component, so
 * they can run only while it exists. The anchored-position tweens share one helper that makes a
 * two-component tween and then narrows it to the axes in a mask.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Writes only the components in `mask` (x 1, y 2), rounded when snapping.
Tween Restrict(Tween tween, std::uint8_t mask, bool snapping) {
    // Mask and snapping live in the manager's record, found by the tween's id. If no manager owns
    // the id, or it does not resolve, the tween comes back as it was.
    if (TweenManager* m = TweenManager::Owning(tween.id()))
        if (TweenManager::Data* t = m->Resolve(tween.id())) {
            t->mask = mask;
            t->snapping = snapping;
        }
    return tween;
}

Tween Anchored(RectTransform& rect, const glm::vec2& to, float duration, std::uint8_t mask, bool snapping) {
    Tween tween = Tween::To<glm::vec2>([&rect] { return rect.anchoredPosition(); },
                                       [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, to, duration)
                      .SetTarget(&rect);
    return Restrict(tween, mask, snapping);
}

}  // namespace

Tween UiTween::FillAmount(Image& image, float to, float duration) {
    return Tween::To<float>([&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to,
                            duration)
        .SetTarget(&image);
}

Tween UiTween::ColorTo(Graphic& graphic, const Color& to, float duration) {
    return Tween::To<Color>([&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, to,
                            duration)
        .SetTarget(&graphic);
}

Tween UiTween::Fade(Graphic& graphic, float alpha, float duration) {
    return Tween::ToAlpha([&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, alpha,
                          duration)
        .SetTarget(&graphic);
}

Tween UiTween::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tween::To<float>([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha,
                            duration)
        .SetTarget(&group);
}

Tween UiTween::AnchorPos(RectTransform& rect, const glm::vec2& to, float duration, bool snapping) {
    // 3 is 1 | 2, so both components are tweened.
    return Anchored(rect, to, duration, 3, snapping);
}

Tween UiTween::AnchorPosX(RectTransform& rect, float to, float duration, bool snapping) {
    // The 0 for y is filler: mask 1 leaves y out of the tween.
    return Anchored(rect, {to, 0}, duration, 1, snapping);
}

Tween UiTween::AnchorPosY(RectTransform& rect, float to, float duration, bool snapping) {
    return Anchored(rect, {0, to}, duration, 2, snapping);
}

}  // namespace engine
