#pragma once
// Scrolls a vertical list so that a given row is in view.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class UI_AutoScroll_Helper : public engine::Behaviour {
public:
    // The vertical position of the target's height in the content over the
    // content's height, within 0..1; a content with no height scrolls to 0.
    void ScrollTo(engine::RectTransform* target);

    static void Reflect(engine::TypeBuilder<UI_AutoScroll_Helper>& t) {
        t.Field("_scrollRect", &UI_AutoScroll_Helper::_scrollRect).Field("_target", &UI_AutoScroll_Helper::_target);
    }

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _target;
};
