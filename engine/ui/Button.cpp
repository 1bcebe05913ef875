/*
 * Turns a pointer click into a call to Press, which invokes the click callbacks only while the
 * button is live and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>("Selectable")
        .Implements("IPointerClickHandler")
        .Field("_onClick", &Button::_onClick)
        .Method("Press", &Button::Press);
}

}  // namespace engine
