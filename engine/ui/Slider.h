#pragma once
// A value between a minimum and a maximum (optionally whole numbers), shown
// by a fill rectangle and a handle and set by pressing or dragging along it.
// Every set clamps; onValueChanged fires only when the value changed.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // Changing the range re-clamps the value (notifying a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return _fillRect.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* r);

    CallbackList<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Awake() override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    CallbackList<float> _onValueChanged;
};

}  // namespace engine
