/*
 * Takes the clip area from the RectTransform on the same object.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::worldClipRect() const {
    // Without a RectTransform the clip rectangle is zero-sized at the origin.
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

}  // namespace engine
