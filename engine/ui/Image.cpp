/*
 * Reports the sprite's native size to layout, applies it to the rectangle on request, and
 * registers the fields of both image classes by name.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Without a sprite this is 0 and not negative, so LayoutProperty still takes it as an opinion.
float Image::preferredWidth() const { return _sprite.empty() ? 0.0f : _sprite.size.x; }
float Image::preferredHeight() const { return _sprite.empty() ? 0.0f : _sprite.size.y; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || _sprite.empty() || _sprite.size == glm::vec2(0)) return;
    // The anchors are brought together because sizeDelta is the full size only then; between
    // spread anchors it would be added to the span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(_sprite.size);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>("Graphic")
        .Implements("ILayoutElement")
        .Field("_sprite", &Image::_sprite)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>("Graphic").Field("_texture", &RawImage::_texture).Field("_uvRect", &RawImage::_uvRect);
}

}  // namespace engine
