/*
 * Works out which of three states a control is in and tints its target graphic to match. The
 * setters and pointer handlers change one input, then call UpdateVisualState, which recomputes the
 * state, remembers it in _shownState and sets the tint. LateUpdate compares a fresh state with
 * _shownState, which catches changes that come through no setter here, such as a canvas group
 * turning its controls off.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::EffectOn(gameObject()).interactable; }

void Selectable::SetTargetGraphic(Graphic* g) {
    _targetGraphic.Reset(g);
    UpdateVisualState();
}

void Selectable::SetTransition(Transition t) {
    _transition = t;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& c) {
    _colors = c;
    UpdateVisualState();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Disabled wins over pressed. _pointerDown is left alone, so a control blocked in mid-press
    // goes back to Pressed if it is allowed again before the pointer is released.
    if (!IsInteractable()) return SelectionState::Disabled;
    return _pointerDown ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    // Recorded before the early return, so a control without a graphic or a tint transition does
    // not look out of date to LateUpdate on each frame.
    _shownState = currentSelectionState();
    Graphic* graphic = _targetGraphic.get();
    if (_transition != Transition::ColorTint || !graphic) return;
    Color c = _colors.normalColor;
    if (_shownState == SelectionState::Pressed) c = _colors.pressedColor;
    if (_shownState == SelectionState::Disabled) c = _colors.disabledColor;
    const float m = _colors.colorMultiplier;
    // The multiplier scales alpha too: the default disabledColor with a multiplier of 0.5 gives
    // 0.39 grey at alpha 0.25.
    graphic->SetRendererTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    UpdateVisualState();
}

void Selectable::Awake() {
    // Controls built in code tint the graphic on their own object unless told otherwise.
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() { UpdateVisualState(); }

void Selectable::OnDisable() {
    // Forgets the press, as a release that comes while disabled may not reach this control;
    // OnEnable then starts from Normal or Disabled.
    _pointerDown = false;
    if (Graphic* graphic = _targetGraphic.get(); graphic && _transition == Transition::ColorTint)
        graphic->SetRendererTint(Color::White());
}

void Selectable::LateUpdate() {
    if (currentSelectionState() != _shownState) UpdateVisualState();
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler")
        .Field("_interactable", &Selectable::_interactable)
        .Field("_transition", &Selectable::_transition)
        .Field("_colors", &Selectable::_colors)
        .Field("_targetGraphic", &Selectable::_targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
