/*
 * Combines what the layout elements on one object report into a single minimum, preferred or
 * flexible size per axis, for groups and size fitters to read. LayoutProperty scans the components
 * afresh on each call, and the getters differ in the value they ask for, with preferred also
 * raised to the minimum. TakesPartInLayout is the separate test by which a group picks the
 * children it will measure at all.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A component that is not a Behaviour has no enabled flag here, so it counts.
bool Counts(const Component& c) {
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled();
    return true;
}

// The value of the highest-priority elements with an opinion (>= 0); the largest among equals.
float LayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& get, float fallback) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const auto& c : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !Counts(*c)) continue;
        const float v = get(*element);
        // Skipped before priorities are compared, so an element without an opinion cannot hide a
        // lower one: a LayoutElement of priority 1 with preferred width -1 leaves an Image's 64 at
        // priority 0 standing.
        if (v < 0) continue;
        const int p = element->layoutPriority();
        if (p > priority) {
            // A higher priority replaces the value even by a smaller one: 50 at priority 1 beats
            // 200 at priority 0.
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
        ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
        : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // The two values can come from different elements, so preferred may be the smaller: minimum
    // 120 and preferred 80 give 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool TakesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return false;
    for (const auto& c : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const LayoutElement*>(c.get());
        // Only an enabled LayoutElement can take the child out; disabling the component brings the
        // child back in.
        if (element && element->enabled() && element->ignoreLayout()) return false;
    }
    return true;
}

}  // namespace LayoutUtility

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Implements("ILayoutElement")
        .Field("_ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("_minWidth", &LayoutElement::_minWidth)
        .Field("_minHeight", &LayoutElement::_minHeight)
        .Field("_preferredWidth", &LayoutElement::_preferredWidth)
        .Field("_preferredHeight", &LayoutElement::_preferredHeight)
        .Field("_flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("_flexibleHeight", &LayoutElement::_flexibleHeight)
        .Field("_layoutPriority", &LayoutElement::_layoutPriority);
}

}  // namespace engine
