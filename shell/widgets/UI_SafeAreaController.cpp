/*
 * Turns the safe area in pixels into anchors that are fractions of the canvas, redone when the
 * screen's version number changes.
 */
#include "shell/widgets/UI_SafeAreaController.h"

#include "engine/ui/Screen.h"

void UI_SafeAreaController::Awake() { Apply(); }

void UI_SafeAreaController::Update() {
    if (engine::Screen::version() != _appliedScreen) Apply();
}

void UI_SafeAreaController::Apply() {
    _appliedScreen = engine::Screen::version();
    if (!_safeAreaRectTransform) return;
    const engine::Rect pixels = _canvas ? _canvas->pixelRect()
                                        : engine::Rect(0, 0, float(engine::Screen::width()), float(engine::Screen::height()));
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // On a canvas 1000 pixels wide, a safe area starting at 50 with width 900 gives x anchors 0.05
    // and 0.95.
    _safeAreaRectTransform->SetAnchors({safe.x / pixels.width, safe.y / pixels.height},
                                       {(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}
