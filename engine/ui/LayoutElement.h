#pragma once
// How big a UI element wants to be, for layout groups and size fitters.
// ILayoutElement is what images, texts and groups report; LayoutElement
// overrides it (a negative value means "no opinion"), and LayoutUtility
// combines every element on an object: the highest priority with an opinion
// wins, the largest value among equals.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
    float minWidth() const override { return _minWidth; }
    float preferredWidth() const override { return _preferredWidth; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float v) { _minWidth = v; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    void SetMinHeight(float v) { _minHeight = v; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }
    void SetLayoutPriority(int p) { _layoutPriority = p; }

    static void Reflect(TypeBuilder<LayoutElement>& t);

private:
    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;
};

namespace LayoutUtility {
// axis 0: width, 1: height. Preferred is never below min; flexible defaults to 0.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Whether a child takes part in its parent's layout (live, not ignoring layout).
bool TakesPartInLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
