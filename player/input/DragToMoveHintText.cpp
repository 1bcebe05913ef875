/*
 * Picks the wording on each enable, not every frame.
 */
#include "player/input/DragToMoveHintText.h"

#include "engine/input/Input.h"

void DragToMoveHintText::OnEnable() {
    if (_label) _label->SetText(engine::Input::keyboardPresent() ? _keyboardText : _touchText);
}
