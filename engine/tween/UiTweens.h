#pragma once
// Tweens of UI elements: image fills, graphic colours and fades, canvas-group
// fades and anchored positions. Each targets its component, so Tween::Kill
// on the component stops it and destroying it stops the tween.
// (Library engine_tween_ui.)
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTween {
public:
    static Tween FillAmount(Image& image, float to, float duration);
    // Images and texts alike.
    static Tween ColorTo(Graphic& graphic, const Color& to, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween AnchorPos(RectTransform& rect, const glm::vec2& to, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform& rect, float to, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform& rect, float to, float duration, bool snapping = false);
};

}  // namespace engine
