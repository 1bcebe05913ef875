#pragma once
// A clickable control: a click on an interactable button invokes onClick,
// its designer-wired callbacks first, then runtime listeners.
//   EventHandle h = button.onClick().AddListener([] { ... });
//   button.onClick().RemoveListener(h);
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<>& onClick() { return _onClick; }
    const CallbackList<>& onClick() const { return _onClick; }

    // What a click does; nothing when not interactable or not live.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& t);

private:
    CallbackList<> _onClick;
};

}  // namespace engine
