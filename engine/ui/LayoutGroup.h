/*
 * Defines a common base for layout components and its row, column and grid forms. The base keeps
 * the per-axis totals and hands them out through the ILayoutElement getters, so a group inside
 * another one can be measured like a plain element. Derived classes supply the two virtual steps,
 * working on the base's child list, padding and alignment. The setters defined here only store a
 * value and ask for no new pass themselves.
 */
#pragma once
// Layout groups place their live children (those not ignoring layout) in a
// row, a column or a grid inside their padding, with spacing and an
// alignment for the leftover space. The layout pass runs, per axis, the
// sizes bottom-up (CalculateLayoutInput) and then the placement top-down
// (SetLayout): all widths before any height, since heights may depend on them.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    // axis 0: width, 1: height.
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    // These getters return stored totals and compute nothing, so they are as fresh as the last
    // values stored for that axis, and zero before that. Index 0 is width and 1 is height, as in
    // the virtual calls.
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    RectTransform& rectTransform() const;

    static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
    // The children that take part, in sibling order (collected per pass).
    void CollectChildren();
    // Refers to the group's own vector, so its contents change when the list does. Copy it to keep
    // one pass's children.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of this size (without padding) starts along the axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale);
    // The size comes before the scale here. With four arguments the last number is a scale, not a
    // size, so dropping one argument silently picks the other overload.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale);

    RectOffset _padding;
    // One anchor serves both axes through AlignmentOnAxis: MiddleRight is 5, so 5 % 3 = 2 gives
    // 1.0 across and 5 / 3 = 1 gives 0.5 down.
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    // Raw pointers, so the list keeps no child alive.
    std::vector<RectTransform*> _rectChildren;
    glm::vec2 _totalMin{0}, _totalPreferred{0}, _totalFlexible{0};
};

// Rows and columns share this implementation and differ in the direction passed to the
// constructor. The control, expand and scale flags come in width and height pairs, so each keeps
// its meaning whichever way the group runs.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool v) { _childControlWidth = v; }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool v) { _childControlHeight = v; }
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { _childForceExpandWidth = v; }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { _childForceExpandHeight = v; }
    bool childScaleWidth() const { return _childScaleWidth; }
    void SetChildScaleWidth(bool v) { _childScaleWidth = v; }
    bool childScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleHeight(bool v) { _childScaleHeight = v; }
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool v) { _reverseArrangement = v; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    // Protected, so a direction can be chosen only by a derived class: false for a row, true for a
    // column.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _isVertical(vertical) {}

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    float ChildScale(const RectTransform& child, int axis) const;

    // Has no setter: turning a row into a column takes another component.
    bool _isVertical;
    float _spacing = 0;
    // By default control and force-expand are on for both axes and child scale is off.
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

// A grid has one cell size for the whole group and, unlike rows and columns, no per-child control
// or expand flags. Its spacing has a separate value for each axis.
class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers carry both directions: value % 2 is 1 on the right and value / 2 is 1 at the
    // bottom, so LowerLeft = 2 splits into 0 and 1. Keep that pattern when changing them.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    const glm::vec2& cellSize() const { return _cellSize; }
    void SetCellSize(const glm::vec2& s) { _cellSize = s; }
    const glm::vec2& spacing() const { return _spacing; }
    void SetSpacing(const glm::vec2& s) { _spacing = s; }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner c) { _startCorner = c; }
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis a) { _startAxis = a; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

private:
    glm::vec2 _cellSize{100, 100};
    glm::vec2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    // Kept whatever _constraint is, so switching from Flexible to a fixed count uses the last
    // number set, or 2.
    int _constraintCount = 2;
};

}  // namespace engine
