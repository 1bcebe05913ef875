/*
 * Moves a content rectangle inside a view by changing its anchored position. The drag handlers
 * place the content straight from the pointer, while LateUpdate measures the drag's velocity and,
 * after release, uses it for inertia or springs the content back into bounds. Both paths get their
 * limits from CalculateOffset, which compares the view with ContentBoundsInView, and both end in
 * NotifyIfMoved, which reports a changed normalized position to the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Over-stretched content follows the pointer less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows towards viewSize without reaching it and keeps the sign of the stretch. With a view of
    // 1000, a stretch of 100 gives about 52 and one of 1000 about 355.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target ends on it with no velocity, so the spring does not swing
    // to the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

// The viewport if one is set, otherwise this object's own rectangle, which is added when missing.
// That is why a const method casts const away, and why callers need no null check.
RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = _viewport.get()) return *v;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) own = &const_cast<GameObject&>(gameObject()).AddComponent<RectTransform>();
    return *own;
}

Rect ScrollRect::ContentBoundsInView() const {
    const RectTransform* content = _content.get();
    if (!content) return {};
    const Transform& view = viewRect().transform();
    // The view's Transform must be in step with its rectangle fields, ancestors included, before
    // its inverse is used below.
    viewRect().Sync(true);
    const auto corners = content->worldCorners();
    // Taking the extremes of all four corners gives an upright box even when the content is
    // rotated against the view.
    glm::vec2 lo(view.InverseTransformPoint(corners[0])), hi = lo;
    for (const glm::vec3& c : corners) {
        const glm::vec2 p(view.InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Rect bounds = Rect::MinMax(lo, hi);
    // Content smaller than the view scrolls as if it filled it, grown around its pivot.
    const Rect viewBounds = viewRect().rect();
    glm::vec2 size = bounds.size(), center = bounds.center();
    for (int a = 0; a < 2; ++a) {
        const float excess = viewBounds.size()[a] - size[a];
        if (excess > 0) {
            // With pivot y at 1, a view of 500 and content of 300, the excess is 200 and the
            // centre drops by 100, so the top edge stays where it was and the growth goes
            // downwards.
            center[a] -= excess * (content->pivot()[a] - 0.5f);
            size[a] = viewBounds.size()[a];
        }
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!_content) return 0;
    const Rect view = viewRect().rect();
    const Rect content = ContentBoundsInView();
    const float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is just 1 when the content
    // sits below or left of the view's lower edge, else 0.
    if (hidden <= 1e-4f) return view.min()[axis] > content.min()[axis] + 1e-4f ? 1.0f : 0.0f;
    // Content of 1500 in a view of 500 hides 1000; if it starts 250 before the view does, the
    // position is 0.25. Overstretched content reads below 0 or above 1.
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Rect view = viewRect().rect();
    const Rect bounds = ContentBoundsInView();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of NormalizedOnAxis: 0 lines up the lower edges, 1 the upper ones. `value` is
    // not clamped.
    const float targetMin = view.min()[axis] - value * hidden;
    const float delta = targetMin - bounds.min()[axis];
    if (std::abs(delta) > 0.01f) {
        glm::vec2 p = content->anchoredPosition();
        p[axis] += delta;
        content->SetAnchoredPosition(p);
    }
    // Leftover velocity would carry the content away from the position just set.
    _velocity[axis] = 0;
}

glm::vec2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float p) { SetNormalizedOnAxis(0, p); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float p) { SetNormalizedOnAxis(1, p); }

// Returns the correction to add to a move, zero when it stays in bounds. With a view from 0 to 500
// and content from -100 to 900, a delta of 150 puts the left edge at 50, so x is -50. An axis that
// may not scroll gets no correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (_movementType == MovementType::Unrestricted || !_content) return offset;
    const Rect view = viewRect().rect();
    const Rect bounds = ContentBoundsInView();
    const glm::vec2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (_horizontal) {
        if (min.x > view.xMin()) offset.x = view.xMin() - min.x;
        else if (max.x < view.xMax()) offset.x = view.xMax() - max.x;
    }
    if (_vertical) {
        if (max.y < view.yMax()) offset.y = view.yMax() - max.y;
        else if (min.y > view.yMin()) offset.y = view.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentLocalPosition(glm::vec2 position) {
    RectTransform* content = _content.get();
    if (!content) return;
    const glm::vec2 current = content->anchoredPosition();
    // An axis that may not scroll keeps its present value, whatever the caller worked out for it.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::NotifyIfMoved() {
    if (!_content) return;
    const glm::vec2 p = normalizedPosition();
    if (p == _lastNotified) return;
    // Stored before the call, so a listener that leads back here does not get the same position
    // again. The field starts at -1, so a first position within 0..1 is reported.
    _lastNotified = p;
    _onValueChanged.Invoke(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) return;
    glm::vec2 local;
    if (!viewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    // OnDrag measures from this pair of start points, both taken at the same moment.
    _pointerStartLocal = local;
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !isActiveAndEnabled() || !_content) return;
    glm::vec2 local;
    if (!viewRect().ScreenPointToLocalPoint(eventData.position, local)) return;
    // Worked out from the start of the drag rather than added up event by event, so the content
    // finds the pointer again after being held at an edge.
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds are measured where the content is now, so the wanted position is passed as a
    // difference from that.
    const glm::vec2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Rect view = viewRect().rect();
        // The offset has already pulled the content back to the edge; this lets part of it out
        // again. In a view of 1000, a pull of 100 past the edge shows as about 52.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentLocalPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    // Otherwise the old motion would carry on once the component is enabled again.
    _velocity = glm::vec2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        glm::vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (_movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                // The target is the position at which the content is back in bounds, worked out
                // afresh each frame.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, _elasticity, dt);
                // Slow remains are cut to zero so that the motion comes to an end.
                if (std::abs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (_inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135, a speed of 1000 falls to 135.
                _velocity[a] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        // Inertia may have carried the new position out of bounds, so it is corrected before it is
        // written.
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentLocalPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        const glm::vec2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
        // Moves part of the way to the latest speed, 0.2 of it at a dt of 0.02, so one uneven
        // frame does not decide the speed at release.
        _velocity += (newVelocity - _velocity) * std::min(1.0f, dt * 10);
    }
    // Updated after the velocity is taken, and also outside a drag, so the next drag measures from
    // the last frame's position.
    _prevPosition = content->anchoredPosition();
    // Also reports moves made outside the drag handlers, such as a normalized position set by
    // code.
    NotifyIfMoved();
}

// Registers the settings, the listeners and three methods under fixed names; velocity and drag
// state are left out.
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Implements("IBeginDragHandler")
        .Implements("IDragHandler")
        .Implements("IEndDragHandler")
        .Field("_content", &ScrollRect::_content)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical)
        .Field("_movementType", &ScrollRect::_movementType)
        .Field("_elasticity", &ScrollRect::_elasticity)
        .Field("_inertia", &ScrollRect::_inertia)
        .Field("_decelerationRate", &ScrollRect::_decelerationRate)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_onValueChanged", &ScrollRect::_onValueChanged)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
