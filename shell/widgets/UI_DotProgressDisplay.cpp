/*
 * Initialize fills the dot list from the template, and UpdateProgress just recolours that list, so
 * it has no effect before Initialize.
 */
#include "shell/widgets/UI_DotProgressDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

void UI_DotProgressDisplay::Initialize(int count) {
    // A second initialization replaces the dots instead of adding to them.
    for (const engine::Ref<engine::Image>& dot : _dotImages)
        if (dot) engine::Destroy(dot->gameObject());
    _dotImages.clear();
    if (!_dotTemplate) return;
    engine::Transform* parent = _dotsParent ? _dotsParent.get() : &transform();
    // A count of 4 makes three dots; 1, 0 or a negative count makes none.
    for (int i = 0; i < count - 1; ++i) {
        engine::Image& dot = engine::Instantiate(*_dotTemplate, parent);
        dot.gameObject().SetActive(true);
        _dotImages.emplace_back(&dot);
    }
}

void UI_DotProgressDisplay::UpdateProgress(int progress) {
    // Progress 3 lights dots 0 and 1. The cast keeps the comparison signed, so progress 0 lights
    // none.
    for (size_t i = 0; i < _dotImages.size(); ++i)
        if (_dotImages[i])
            _dotImages[i]->SetColor(static_cast<int>(i) < progress - 1 ? _activeColor : _inactiveColor);
}
