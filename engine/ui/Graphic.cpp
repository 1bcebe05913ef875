/*
 * Works out a graphic's final colour, nearest canvas and pointer hits on demand from its own
 * object and those above it, and stores none of the results.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
    // The group touches alpha only: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    const float groupAlpha = CanvasGroup::EffectOn(gameObject()).alpha;
    return {_color.r * _rendererTint.r, _color.g * _rendererTint.g, _color.b * _rendererTint.b,
            _color.a * _rendererTint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Canvas* c = t->gameObject().GetComponent<Canvas>();
        // A disabled canvas does not stop the walk; one higher up can still be found.
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("_color", &Graphic::_color).Field("_raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
