/*
 * Turns pointer events into a stored direction and places the knob to match. A press is handled as
 * a drag first; OnDrag measures the pointer from the pad's centre, drops an unused axis, lets the
 * virtual HandleInput apply the limits, then moves the knob by what is left. Snapping is applied
 * only when the axes are read, so the knob still follows the finger smoothly. Releasing, enabling
 * and disabling all return the direction and knob to zero.
 */
#include "player/input/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/movement/MovementMath.h"

void Joystick::Reflect(engine::TypeBuilder<Joystick>& t) {
    t.Implements("IPointerDownHandler")
        .Implements("IDragHandler")
        .Implements("IPointerUpHandler")
        .Field("pointerDown", &Joystick::pointerDown)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

// Negative values lose their sign; Start passes the reflected fields through these setters for the
// same reason.
void Joystick::SetHandleRange(float range) { handleRange = std::abs(range); }
void Joystick::SetDeadZone(float zone) { deadZone = std::abs(zone); }

void Joystick::Start() {
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = GetComponent<engine::RectTransform>();
    canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) ZanthLogger::LogError("The Joystick is not placed inside a canvas", this);
    if (background) background->SetPivot({0.5f, 0.5f});
    if (handle) {
        // With anchors and pivot at the middle, anchored position zero is the pad's centre, which
        // OnDrag and ResetHandle rely on.
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    cam.Reset();
    if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera())
        cam.Reset(canvas->worldCamera()->GetComponent<engine::Camera>());
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    // The knob follows from the first pixel, not after the drag threshold.
    eventData.useDragThreshold = false;
    OnDrag(eventData);
    // Listeners already see the new direction, but InputDetected() turns true only after they
    // return.
    pointerDown.Invoke();
    inputDetected = true;
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!background) return;
    // UI world space is screen pixels, whatever camera the canvas names.
    const glm::vec2 centre = background->LocalPointToScreenPoint({0.0f, 0.0f});
    const glm::vec2 radius = background->rect().size() / 2.0f;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The radius is in canvas units and the pointer in pixels, hence the scale: with radius 100
    // and scale 2, a touch 100 pixels right of centre gives x = 0.5.
    input = (eventData.position - centre) / (radius * scale);
    FormatInput();
    const float magnitude = glm::length(input);
    // HandleInput may rewrite the input member, so the knob must be placed after this call.
    HandleInput(magnitude, magnitude > 0.0f ? input / magnitude : glm::vec2(0.0f), radius, cam.get());
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2, engine::Camera*) {
    // The dead zone only cuts off: with a zone of 0.2, a length of 0.2 becomes zero while 0.3
    // passes unscaled.
    if (magnitude > deadZone) {
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = glm::vec2(0.0f);
    }
}

void Joystick::OnPointerUp(engine::PointerEventData&) {
    inputDetected = false;
    ResetHandle();
}

void Joystick::ResetHandle() {
    input = glm::vec2(0.0f);
    if (handle) handle->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    else if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis, any non-zero value snaps to full, without an angle test.
    if (axisOptions != AxisOptions::Both) return sign;
    // The angle from straight up decides which axis is dropped: for input (0.2, 0.9) it is about
    // 13 degrees, so x snaps to 0 and y to 1; near a diagonal both snap to full.
    const float angle = MovementMath::Angle(input, glm::vec2(0.0f, 1.0f));
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    return value;
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
    if (!baseRect || !background) return glm::vec2(0.0f);
    glm::vec2 local;
    if (!baseRect->ScreenPointToLocalPoint(screenPosition, local)) return glm::vec2(0.0f);
    const glm::vec2 size = baseRect->rect().size();
    // The local point is relative to the pivot; this re-bases it to the lower corner, then to the
    // pad's anchor. With width 400, pivot 0.5 and anchor 0, local x -50 becomes 150.
    return local + baseRect->pivot() * size - background->anchorMax() * size;
}
