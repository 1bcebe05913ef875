/*
 * Measures and places the children of rows, columns and grids. For each axis CalculateLayoutInput
 * totals what the children ask for, and SetLayout then places them from the group's actual
 * rectangle, with rows and columns also using those totals. Width has to come before height:
 * measuring width collects the child list that the later steps share, and a grid without a fixed
 * count needs its final width to know how many rows it takes. Nested groups are measured children
 * first and placed parents first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- LayoutGroup ----------------------------------------------------------------

RectTransform& LayoutGroup::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    // An object without a rectangle gets one on first use, so a reference can be returned; the
    // const_cast is there because const methods such as GetStartOffset come through here.
    if (!rt) rt = &const_cast<GameObject&>(gameObject()).AddComponent<RectTransform>();
    return *rt;
}

// The list stays as it is until width is measured again, so both axes of a pass work on the same
// children in hierarchy order.
void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    for (Transform* child : transform().children()) {
        RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = rectTransform().rect().size()[axis];
    // With a size of 200, padding 10 + 10 and content 100 the surplus is 80, and an alignment of
    // 0.5 starts at 10 + 40 = 50. Content larger than the group makes the surplus negative, and
    // any alignment above 0 then moves the start back past the padding.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    const float start = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    return start + surplus * AlignmentOnAxis(_childAlignment, axis);
}

// Children are anchored to the parent's left edge (x) or top edge (y); `pos`
// runs from that edge inwards. `scale` is the child's scale when the group
// counts it, else 1.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale) {
    // Moves the child without resizing it, by handing its current sizeDelta back as the size.
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis], scale);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    glm::vec2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    // Both anchors must sit on the same edge, or sizeDelta would be added to the span between them
    // and not be the size.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    glm::vec2 anchored = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    // The anchored position is that of the pivot. On x, pos 10, size 100 and pivot 0.5 at scale 1
    // give 60. On y up is positive, so the distance is negated and runs from the child's top down
    // to the pivot: pos 10 and size 40 give -10 - 20 = -30. Scale affects only this offset;
    // sizeDelta stays unscaled.
    anchored[axis] = axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale;
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Implements("ILayoutElement")
        .Field("_padding", &LayoutGroup::_padding)
        .Field("_childAlignment", &LayoutGroup::_childAlignment);
}

// ---- HorizontalOrVerticalLayoutGroup ----------------------------------------------

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, int axis) const {
    const bool use = axis == 0 ? _childScaleWidth : _childScaleHeight;
    return use ? child.transform().localScale()[axis] : 1.0f;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child is rigid at its current size: it neither shrinks nor, unless
        // force-expand is on, claims spare space.
        min = preferred = child.sizeDelta()[axis];
        flexible = 0;
    }
    // Force-expand gives a weight of at least 1; a child that already asks for 3 keeps it and gets
    // three times the share of a child with 1.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // Across the main axis the group is as big as its biggest child.
    const bool alongOtherAxis = _isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float scale = ChildScale(*child, axis);
        // This branch is for the height of a row and the width of a column. Padding is inside the
        // comparison since it surrounds the biggest child, not each one in turn.
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + padding, totalMin);
            totalPreferred = std::max(preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + _spacing;
            totalPreferred += preferred * scale + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, so the last one comes off: three children of 50 with
    // spacing 10 make 180 - 10 = 170 plus padding. An empty group has no gap to remove and asks
    // for its padding only.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // SetLayout interpolates from minimum to preferred, so that range must not run backwards.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = rectTransform().rect().size()[axis];
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const float alignment = AlignmentOnAxis(_childAlignment, axis);
    const bool alongOtherAxis = _isVertical != (axis == 1);
    // Works on a copy, because reversing the shared list would also turn it round for later steps.
    std::vector<RectTransform*> children = rectChildren();
    if (_reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            const float scale = ChildScale(*child, axis);
            // The child fills the inner size within its limits, passing its preferred size only if
            // flexible. With inner 180, minimum 20 and preferred 60 a rigid child gets 60 and a
            // flexible one 180; with inner 10 both keep 20 and overflow.
            const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // Differs from zero only under force-expand, as otherwise the cell is exactly the
                // child's own size. A cell of 180 around a child of 80 at alignment 0.5 shifts it
                // by 50.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    const float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float pos = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    float flexibleMultiplier = 0;
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPreferred;
    // Spare space is shared by weight: size 300, preferred total 200 and weights 1 and 3 give a
    // multiplier of 25, so the children grow by 25 and 75.
    if (surplus > 0) {
        // No child can grow, so they are aligned together as one block. Padding is taken off here
        // because GetStartOffset adds it again.
        if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - padding);
        else if (totalFlexible > 0) flexibleMultiplier = surplus / totalFlexible;
    }
    // Between the minimum and preferred sizes children shrink together.
    float minMaxLerp = 0;
    // Size 150 between a minimum of 100 and a preferred 200 gives 0.5, so each child stops halfway
    // between its own two sizes. Below the minimum the clamp holds at 0 and the children overflow.
    // Equal totals are left out to avoid dividing by zero.
    if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float scale = ChildScale(*child, axis);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // The next child starts after the scaled size, the space this one really covers, although
        // its sizeDelta was set unscaled.
        pos += childSize * scale + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>("LayoutGroup")
        .Field("_spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("_childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
        .Field("_childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
        .Field("_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
        .Field("_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight)
        .Field("_childScaleWidth", &HorizontalOrVerticalLayoutGroup::_childScaleWidth)
        .Field("_childScaleHeight", &HorizontalOrVerticalLayoutGroup::_childScaleHeight)
        .Field("_reverseArrangement", &HorizontalOrVerticalLayoutGroup::_reverseArrangement);
}

// Adds no fields of its own; the settings are registered through the base, as for the vertical
// group below.
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
}

// ---- GridLayoutGroup ----------------------------------------------------------------

namespace {
// The small allowance absorbs rounding in the division, so a quotient a hair above 2 counts as 2
// and does not add an empty row or column.
int CeilCount(float v) { return static_cast<int>(std::ceil(v - 0.001f)); }
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(rectChildren().size());
    // A count of zero or less is treated as 1, which keeps it usable as a divisor.
    const int n = std::max(1, _constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = n;
        } else if (_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilCount(static_cast<float>(count) / static_cast<float>(n));
        } else {
            minColumns = 1;
            // Without a fixed count the grid can do with one column but prefers to be about
            // square: 7 children have a root of about 2.65, so 3 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float padding = static_cast<float>(_padding.horizontal());
        // Columns have one gap fewer than their number, hence the spacing taken off: 3 columns of
        // 100 with spacing 10 need 330 - 10 = 320 plus padding. The flexible size of -1 means no
        // opinion.
        SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                              padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
        return;
    }
    int minRows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilCount(static_cast<float>(count) / static_cast<float>(n));
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        // The width has been settled by now, as height is measured after widths are placed. One
        // spacing is added because the last column needs no gap: width 320 without padding, cells
        // of 100 and spacing 10 give 330 / 110 = 3 columns, so 7 children need 3 rows.
        const float width = rectTransform().rect().width;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - _padding.horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float space = static_cast<float>(_padding.vertical()) + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = rectChildren();
    // Cells are placed once both axes are known: sizes on the first pass, positions on the second.
    if (axis == 0) {
        for (RectTransform* child : children) {
            // Both anchors go to the parent's top-left corner, which makes sizeDelta the whole
            // cell size, height included.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const glm::vec2 size = rectTransform().rect().size();
    const int n = std::max(1, _constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = n;
        // Division rounded up in integers: 7 children in 3 columns make 2 full rows and 1 more.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = n;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float available, float padding, float cell, float spacing) {
            // A step of zero or less can't be divided by, so the axis is taken to hold any number
            // of cells.
            if (cell + spacing <= 0) return std::numeric_limits<int>::max();
            return std::max(1, static_cast<int>(std::floor((available - padding + spacing + 0.001f) / (cell + spacing))));
        };
        cellCountX = fit(size.x, static_cast<float>(_padding.horizontal()), _cellSize.x, _spacing.x);
        cellCountY = fit(size.y, static_cast<float>(_padding.vertical()), _cellSize.y, _spacing.y);
    }
    // The corner's value splits into two flags: an odd one counts columns from the right, and 2 or
    // more counts rows from the bottom.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only cells in use count for alignment: 2 children in a grid 5 columns wide give 2 by 1,
        // so the pair is aligned and not a row of five.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    }
    const glm::vec2 required(actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                             actualY * _cellSize.y + (actualY - 1) * _spacing.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells a line, child 4 lands at x 1, y 1 when filling rows; filling columns swaps
        // the roles of quotient and remainder.
        if (_startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrored within the used cells: of 3 columns, column 0 becomes 2, so a short last row
        // keeps to the right side.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // The scale is given as 1, so a child's own scale does not shift its cell.
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x, 1);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y, 1);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>("LayoutGroup")
        .Field("_cellSize", &GridLayoutGroup::_cellSize)
        .Field("_spacing", &GridLayoutGroup::_spacing)
        .Field("_startCorner", &GridLayoutGroup::_startCorner)
        .Field("_startAxis", &GridLayoutGroup::_startAxis)
        .Field("_constraint", &GridLayoutGroup::_constraint)
        .Field("_constraintCount", &GridLayoutGroup::_constraintCount);
}

}  // namespace engine
