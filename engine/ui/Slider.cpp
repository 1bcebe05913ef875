/*
 * Keeps a number inside a range and mirrors it in a fill and a handle. Value changes go through
 * Set, which clamps, stores, moves the visuals and then notifies. Pointer presses and drags take
 * the other direction: UpdateDrag turns a screen position into a 0..1 fraction of the track and
 * feeds it to SetNormalizedValue, which ends in Set as well. Axis and reversal are derived from
 * _direction on demand, so drawing and dragging agree on it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The ends may be given in either order; std::clamp needs lo <= hi.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    // std::clamp would let NaN through, and as NaN equals nothing, Set would then see a change on
    // each call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Nearest whole number, halves to even.
    if (_wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compares after clamping: on a 0..1 slider at 1, setting 5 changes nothing and tells nobody.
    if (clamped == _value) return;
    _value = clamped;
    // The visuals move before the callback, so listeners find the slider already up to date.
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (v == _minValue) return;
    _minValue = v;
    Set(_value, true);
    // Needed even when the value stays: at 8 in 0..10 the fraction is 0.8, but raising the minimum
    // to 5 makes it 0.6, and Set returns early as 8 did not change.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == _maxValue) return;
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == _wholeNumbers) return;
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = _maxValue - _minValue;
    // Avoids dividing by a range of zero or nearly zero.
    if (std::abs(range) < 1e-6f) return 0;
    // The range keeps its sign, so swapped ends work: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return std::clamp((_value - _minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(_minValue + (_maxValue - _minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fillRect.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handleRect.Reset(r);
    UpdateVisuals();
}

// Index into a glm vector: 0 for x, 1 for y.
int Slider::axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = _fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        // A Filled image is cut off by its fill amount and keeps its anchors; other fills are
        // resized through their anchors.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            glm::vec2 min(0), max(1);
            // At n = 0.25 a reversed fill spans 0.75..1 and a plain one 0..0.25. The other axis
            // stays stretched over 0..1.
            if (reversed()) min[a] = 1 - n;
            else max[a] = n;
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = _handleRect.get()) {
        glm::vec2 min(0), max(1);
        // Equal anchors pin the handle to one point along the axis.
        min[a] = max[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The parent serves as the track, because the handle or fill itself moves with the value and
    // would shift the measure during a drag.
    RectTransform* moved = _handleRect ? _handleRect.get() : _fillRect.get();
    RectTransform* container = moved ? moved->parentRectTransform() : nullptr;
    if (!container) return;
    glm::vec2 local;
    if (!container->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = container->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    // Example: a rect starting at -100 and 200 long, hit at local 50, gives 150 / 200 = 0.75, or
    // 0.25 when reversed.
    const float t = std::clamp((local[a] - r.position()[a]) / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A slider follows the pointer from the first move, not after the drag threshold.
    eventData.useDragThreshold = false;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each move, as the slider can be switched off during a drag.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::Awake() {
    Selectable::Awake();
    // The reflected fields may hold a value outside the range. It is written directly, so clamping
    // it here notifies no listener.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>("Selectable")
        .Implements("IDragHandler")
        .Field("_minValue", &Slider::_minValue)
        .Field("_maxValue", &Slider::_maxValue)
        .Field("_wholeNumbers", &Slider::_wholeNumbers)
        .Field("_value", &Slider::_value)
        .Field("_direction", &Slider::_direction)
        .Field("_fillRect", &Slider::_fillRect)
        .Field("_handleRect", &Slider::_handleRect)
        .Field("_onValueChanged", &Slider::_onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace engine
