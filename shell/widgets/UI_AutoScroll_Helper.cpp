/*
 * Converts a row's world position into the content's local space and from there into a normalised
 * scroll position.
 */
#include "shell/widgets/UI_AutoScroll_Helper.h"

#include <algorithm>

#include "engine/core/Transform.h"

void UI_AutoScroll_Helper::ScrollTo(engine::RectTransform* target) {
    if (!_scrollRect || !target) return;
    // Kept even if the checks below end the call without scrolling.
    _target.Reset(target);
    engine::RectTransform* content = _scrollRect->content();
    if (!content) return;
    const engine::Rect bounds = content->rect();
    const float height = bounds.height;
    if (height <= 0) {
        _scrollRect->SetVerticalNormalizedPosition(0);
        return;
    }
    // With bounds.y -400 and height 400, a row at y -100 gives (-100 + 400) / 400 = 0.75.
    const glm::vec3 inContent = content->transform().InverseTransformPoint(target->transform().position());
    // Measured from the content's bottom edge, whatever its pivot: 0 is the bottom, 1 the top.
    _scrollRect->SetVerticalNormalizedPosition(std::clamp((inContent.y - bounds.y) / height, 0.0f, 1.0f));
}
