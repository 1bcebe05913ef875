/*
 * Resizes the object's own rectangle, one axis per call, to the size LayoutUtility combines from
 * the elements on that object; an unconstrained axis is left as it was.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayoutAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // When no element on the object has an opinion both lookups give 0, so a fitted axis shrinks
    // to nothing.
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                               : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("_horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("_verticalFit", &ContentSizeFitter::_verticalFit);
}

}  // namespace engine
