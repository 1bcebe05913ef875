/*
 * Three joysticks that reposition or hide the pad around the base class's handling. Those that
 * appear on touch place the pad under the finger, show it, and only then let the base measure the
 * drag; releasing hides it again. The dragging modes override HandleInput to shift the pad before
 * the base limits the direction. The variable one switches between these behaviours at run time
 * through its mode.
 */
#include "player/input/JoystickVariants.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
void Show(engine::RectTransform* rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}
// Past the threshold the pad is dragged along, so the knob stays at its rim.
void DragPad(engine::RectTransform* pad, float magnitude, float threshold, glm::vec2 normalised, glm::vec2 radius) {
    if (!pad || magnitude <= threshold) return;
    // Only the excess past the threshold moves the pad: at length 1.5, threshold 1 and radius 100,
    // it shifts by 50 units along the drag.
    const glm::vec2 difference = normalised * (magnitude - threshold) * radius;
    pad->SetAnchoredPosition(pad->anchoredPosition() + difference);
}
}  // namespace

// ---- floating ---------------------------------------------------------------------

void FloatingJoystick::Start() {
    // The base must run first, since it centres the pad's pivot and finds the rectangle used to
    // place it.
    Joystick::Start();
    Show(background.get(), false);
}

void FloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    // The pad moves before the base handles the press, because the direction is measured from the
    // pad's centre; otherwise the press would be judged against its old place.
    if (background) background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    Show(background.get(), true);
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    Show(background.get(), false);
    Joystick::OnPointerUp(eventData);
}

// ---- dynamic ----------------------------------------------------------------------

void DynamicJoystick::SetMoveThreshold(float threshold) { moveThreshold = std::abs(threshold); }

void DynamicJoystick::Start() {
    SetMoveThreshold(moveThreshold);
    Joystick::Start();
    Show(background.get(), false);
}

void DynamicJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (background) background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
    Show(background.get(), true);
    Joystick::OnPointerDown(eventData);
}

void DynamicJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    Show(background.get(), false);
    Joystick::OnPointerUp(eventData);
}

void DynamicJoystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* camera) {
    // The direction was measured before the pad moved, so the base still has to cut it to length 1
    // for this event; the next drag measures from the new centre.
    DragPad(background.get(), magnitude, moveThreshold, normalised, radius);
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}

// ---- variable ---------------------------------------------------------------------

void VariableJoystick::SetMoveThreshold(float threshold) { moveThreshold = std::abs(threshold); }

void VariableJoystick::Start() {
    Joystick::Start();
    // Kept before any touch can move the pad, so that SetMode can put it back when the mode
    // becomes Fixed.
    if (background) fixedPosition = background->anchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        if (background) background->SetAnchoredPosition(fixedPosition);
        // A pad hidden by another mode has to be shown again here, as presses in Fixed mode never
        // show it.
        Show(background.get(), true);
    } else {
        Show(background.get(), false);
    }
}

void VariableJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed) {
        if (background) background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        Show(background.get(), true);
    }
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    // A fixed pad stays visible between touches; only its knob returns to the centre.
    if (joystickType != JoystickType::Fixed) Show(background.get(), false);
    Joystick::OnPointerUp(eventData);
}

void VariableJoystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* camera) {
    // In Fixed and Floating modes the pad stays put during a drag and the base simply limits the
    // knob to the rim.
    if (joystickType == JoystickType::Dynamic) DragPad(background.get(), magnitude, moveThreshold, normalised, radius);
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
