/*
 * Turns anchors, pivot, size and anchored position into the Transform's local position, and
 * converts points between screen and rectangle. The Transform can also be moved directly, so the
 * field setters first call AdoptTransform, which reads such a move back into _anchoredPosition,
 * then change their field and call Apply to write the result. The _applied members remember what
 * Apply last wrote, which is how an outside move is noticed. While a root canvas drives the
 * rectangle, its geometry comes from the screen instead. Much of this state changes inside const
 * methods, so even a read may update it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Lets const methods such as Apply and ReleaseFromCanvas write to the Transform.
Transform& Mutable(const Transform& t) { return const_cast<Transform&>(t); }
glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

// Having a canvas is not enough: when it is disabled or nested, this returns null and the
// rectangle's own fields count again.
const Canvas* RectTransform::DrivingCanvas() const {
    return _canvas && _canvas->enabled() && _canvas->isRootCanvas() ? _canvas : nullptr;
}

// A driven rectangle sits anchored to the screen's lower-left corner, pivot
// in the middle, as big as the screen in canvas units.
glm::vec2 RectTransform::anchorMin() const { return DrivingCanvas() ? glm::vec2(0) : _anchorMin; }
glm::vec2 RectTransform::anchorMax() const { return DrivingCanvas() ? glm::vec2(0) : _anchorMax; }
glm::vec2 RectTransform::pivot() const { return DrivingCanvas() ? glm::vec2(0.5f) : _pivot; }
glm::vec2 RectTransform::sizeDelta() const {
    // Pixels become canvas units: 1920 pixels at scale factor 2 are 960 units.
    if (const Canvas* canvas = DrivingCanvas()) return ScreenSize() / canvas->scaleFactor();
    return _sizeDelta;
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    ParentLookup& cached = _parentLookup;
    // The lookup is repeated only when the parent or its tree version differs. A null result is
    // cached too, so a parent without a RectTransform isn't searched on each call.
    if (cached.parent != parent || cached.treeVersion != parent->treeVersion()) {
        cached = {parent, parent->treeVersion(), parent->gameObject().GetComponent<RectTransform>()};
    }
    return cached.rect;
}

// Without a parent rectangle the screen in pixels stands in for it. The parent's rect() asks its
// own parent in turn, so the size is worked out up the chain on each call.
Rect RectTransform::parentRect() const {
    if (const RectTransform* parent = parentRectTransform()) return parent->rect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const glm::vec2 size = ScreenSize() / canvas->scaleFactor();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    // With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 200 * 0.5
    // + 20 = 120. The result is relative to the pivot, so pivot 0.5 puts x at -60.
    const glm::vec2 size = parentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The point _anchoredPosition is measured from, in the parent's local space: the pivot's fraction
// of the way between the anchors. For a parent from -100 to 100, anchors 0.25 to 0.75 and pivot
// 0.5 it is -100 + 200 * 0.5 = 0.
glm::vec2 RectTransform::AnchorOffset(const Rect& parent) const {
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::AdoptTransform() const {
    // Before the first Apply the Transform holds nothing derived from the fields, so they win. A
    // canvas that is set stops adoption even when it isn't driving.
    if (!_applied || _canvas) return;
    const Transform& t = transform();
    const glm::vec2 local(t.localPosition());
    if (t.parent() != _appliedParent) {
        // Moved to another parent keeping its world position: place it anew there.
        _anchoredPosition = local - AnchorOffset(parentRect());
        _appliedParent = t.parent();
        _appliedOffset = local - _anchoredPosition;
        _appliedLocal = local;
    } else if (local != _appliedLocal) {
        // Uses the offset from the last Apply, since the move was made against that one; a parent
        // resized since then is handled by Apply. With offset 50 and position 10 the local value
        // is 60; moved to 75, the position becomes 25.
        _anchoredPosition = local - _appliedOffset;
        _appliedLocal = local;
    }
}

void RectTransform::HoldForCanvas() const {
    // Saves once per hold; a second save would record the canvas's values as the rectangle's own.
    if (_heldByCanvas) return;
    const Transform& t = transform();
    _ownRotation = t.localRotation();
    _ownScale = t.localScale();
    _heldByCanvas = true;
}

void RectTransform::ReleaseFromCanvas() const {
    if (!_heldByCanvas) return;
    _heldByCanvas = false;
    Transform& t = Mutable(transform());
    if (t.localRotation() != _ownRotation) t.SetLocalRotation(_ownRotation);
    if (t.localScale() != _ownScale) t.SetLocalScale(_ownScale);
}

// Clearing the canvas restores rotation and scale at once, while setting one takes effect at the
// next Apply.
void RectTransform::SetDrivenByCanvas(Canvas* canvas) {
    _canvas = canvas;
    if (!canvas) ReleaseFromCanvas();
}

void RectTransform::Apply() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        // Must come before DriveRootRect, so the rectangle's own rotation and scale are saved
        // first.
        HoldForCanvas();
        const_cast<Canvas*>(canvas)->DriveRootRect();
        // The Transform now sits where the canvas put it: once nested again,
        // it is placed from the fields, not adopted from there.
        _applied = false;
        return;
    }
    ReleaseFromCanvas();
    Transform& t = Mutable(transform());
    const glm::vec2 offset = AnchorOffset(parentRect());
    const glm::vec2 local = offset + _anchoredPosition;
    const glm::vec3 current = t.localPosition();
    // Keeps z and skips the write when x and y are already right.
    if (!_applied || glm::vec2(current) != local) t.SetLocalPosition({local.x, local.y, current.z});
    _applied = true;
    // Read back from the Transform, because AdoptTransform compares exactly and a rounding
    // difference would look like an outside move.
    _appliedLocal = glm::vec2(t.localPosition());
    _appliedOffset = offset;
    _appliedParent = t.parent();
}

// Adopting must precede applying, or Apply would overwrite an outside move. The climb ends at the
// first parent without a RectTransform.
void RectTransform::Sync(bool withAncestors) const {
    // Ancestors first, outermost first.
    if (withAncestors)
        if (const RectTransform* parent = parentRectTransform()) parent->Sync(true);
    AdoptTransform();
    Apply();
}

glm::vec2 RectTransform::anchoredPosition() const {
    // In screen pixels, unlike sizeDelta, which is divided by the scale factor.
    if (DrivingCanvas()) return ScreenSize() * 0.5f;
    AdoptTransform();
    return _anchoredPosition;
}

glm::vec3 RectTransform::anchoredPosition3D() const { return {anchoredPosition(), transform().localPosition().z}; }

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    AdoptTransform();
    _anchorMin = v;
    Apply();
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
    AdoptTransform();
    _anchorMax = v;
    Apply();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    AdoptTransform();
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}

// _anchoredPosition stays, so the rectangle shifts around it: with equal anchors and width 100,
// going from pivot 0 to 1 moves it 100 to the left.
void RectTransform::SetPivot(const glm::vec2& v) {
    AdoptTransform();
    _pivot = v;
    Apply();
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
    AdoptTransform();
    _sizeDelta = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    AdoptTransform();
    _anchoredPosition = v;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& v) {
    AdoptTransform();
    _anchoredPosition = glm::vec2(v);
    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    local.z = v.z;
    // Only z changes here; x and y follow in Apply, which keeps the z it finds.
    t.SetLocalPosition(local);
    _appliedLocal = glm::vec2(local);
    Apply();
}

// Position 10, size 100 and pivot 0.5 give offsets -40 and 60.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta() * pivot(); }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta() * (glm::vec2(1) - pivot()); }

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    AdoptTransform();
    // Moves the lower-left corner and leaves the upper-right in place. From offsets -40 and 60,
    // setting -20 gives shift 20, size 80 and position 20, so the maximum is still 20 + 40 = 60.
    const glm::vec2 shift = v - (_anchoredPosition - _sizeDelta * _pivot);
    _sizeDelta -= shift;
    _anchoredPosition += shift * (glm::vec2(1) - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    AdoptTransform();
    // The mirror case: the size grows by the shift and the lower-left corner stays.
    const glm::vec2 shift = v - (_anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot));
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const glm::vec2 parentSize = parentRect().size();
    glm::vec2 delta = _sizeDelta;
    // Solves the size formula of rect() for the delta: a parent of 200 with anchors 0 to 1 and a
    // wanted size of 150 gives -50.
    delta[a] = size - parentSize[a] * (_anchorMax[a] - _anchorMin[a]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptTransform();
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Both anchors meet at the edge, so the size delta is the size itself.
    _anchorMin[a] = anchor;
    _anchorMax[a] = anchor;
    _sizeDelta[a] = size;
    // From the right edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, which puts the
    // rectangle's right side at -10.
    _anchoredPosition[a] = fromEnd ? -inset - size * (1 - _pivot[a]) : inset + size * _pivot[a];
    Apply();
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (worldPositionStays) {
        // Reparenting comes first here, so that AdoptTransform sees the new parent and works out a
        // new anchored position from the kept world position.
        transform().SetParent(parent, true);
        AdoptTransform();
        Apply();
        return;
    }
    AdoptTransform();
    transform().SetParent(parent, false);
    // Recording the new parent keeps the next AdoptTransform from taking this for an outside move,
    // so the anchored position carries over unchanged.
    _appliedParent = transform().parent();
    _appliedLocal = glm::vec2(transform().localPosition());
    Apply();
}

// Corners run lower left, upper left, upper right, lower right in local terms. Syncing first
// brings the matrix up to date with the fields.
std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    Sync(true);
    const Rect r = rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

// The upright box around the corners, larger than a rotated rectangle: a 100 by 100 square turned
// 45 degrees gives about 141 by 141.
Rect RectTransform::worldRect() const {
    const auto corners = worldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    Sync(true);
    // The screen ray runs along world z; find where it meets the local z = 0 plane.
    const glm::mat4 inverse = transform().worldToLocalMatrix();
    const glm::vec4 a = inverse * glm::vec4(screenPoint, 0, 1);
    // The w of 0 makes this a direction, so translation doesn't affect it.
    const glm::vec4 b = inverse * glm::vec4(0, 0, 1, 0);
    // The plane is seen edge-on, so the ray has no single meeting point; localPoint is left
    // untouched.
    if (std::abs(b.z) < 1e-6f) return false;
    const float t = -a.z / b.z;
    localPoint = glm::vec2(a) + t * glm::vec2(b);
    // Rejects infinities and NaN from a degenerate matrix; localPoint has been written by then, so
    // use it only on true.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ScreenPointToWorldPoint(glm::vec2 screenPoint, glm::vec3& worldPoint) const {
    glm::vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    worldPoint = transform().TransformPoint({local, 0});
    return true;
}

// Tests in local space, so a rotated rectangle is matched by its real shape and not by the box
// from worldRect.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 localPoint) const {
    Sync(true);
    return glm::vec2(transform().localToWorldMatrix() * glm::vec4(localPoint, 0, 1));
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    // Only the layout fields are registered; the _applied values and the saved rotation and scale
    // are working state.
    t.Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition);
}

}  // namespace engine
