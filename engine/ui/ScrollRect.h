#pragma once
// A scroll view: content larger than its viewport, moved by dragging, with
// inertia after release and bounds that clamp or spring back. Normalized
// positions run 0..1 per axis (0 left / bottom, 1 right / top).
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* c) { _content.Reset(c); }
    // Null: the scroll view's own rectangle.
    RectTransform* viewport() const { return _viewport.get(); }
    void SetViewport(RectTransform* v) { _viewport.Reset(v); }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType m) { _movementType = m; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float e) { _elasticity = e; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float r) { _decelerationRate = r; }
    const glm::vec2& velocity() const { return _velocity; }
    void SetVelocity(const glm::vec2& v) { _velocity = v; }
    void StopMovement() { _velocity = glm::vec2(0); }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float p);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float p);

    CallbackList<glm::vec2>& onValueChanged() { return _onValueChanged; }

    RectTransform& viewRect() const;
    // The content's rectangle in the viewport's local space.
    Rect ContentBoundsInView() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // How far the content sits outside the bounds if moved by `delta` (view units).
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentLocalPosition(glm::vec2 anchored);
    void NotifyIfMoved();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    CallbackList<glm::vec2> _onValueChanged;

    bool _dragging = false;
    glm::vec2 _pointerStartLocal{0};
    glm::vec2 _contentStartPosition{0};
    glm::vec2 _velocity{0};
    glm::vec2 _prevPosition{0};
    glm::vec2 _lastNotified{-1};
};

}  // namespace engine
