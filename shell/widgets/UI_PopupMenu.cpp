/*
 * Awake gathers the items and places them collapsed; each toggle flips _expanded and lets
 * MoveItems work out the positions from it, so the flag has to change first.
 */
#include "shell/widgets/UI_PopupMenu.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"

void UI_PopupMenu::Awake() {
    _items.clear();
    if (_itemsParent)
        for (engine::Transform* child : _itemsParent->transform().children())
            if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) _items.emplace_back(rect);
    _expanded = false;
    MoveItems(false);
}

void UI_PopupMenu::ToggleState() {
    _expanded = !_expanded;
    MoveItems(_animate);
}

void UI_PopupMenu::MoveItems(bool animate) {
    if (!_collapsePoint) return;
    const glm::vec2 origin = _collapsePoint->anchoredPosition();
    for (size_t i = 0; i < _items.size(); ++i) {
        engine::RectTransform* item = _items[i].get();
        // A missing item still counts in i, so the others keep their places.
        if (!item) continue;
        // With origin (0, 0) and spacing (0, -50), item 0 expands to (0, -50) and item 2 to (0,
        // -150).
        const glm::vec2 to = _expanded ? origin + _itemSpacing * static_cast<float>(i + 1) : origin;
        // A quick second toggle would otherwise leave two tweens pulling the item opposite ways.
        engine::Tween::Kill(item);
        if (!animate) {
            item->SetAnchoredPosition(to);
            continue;
        }
        engine::UiTween::AnchorPos(*item, to, _expanded ? _expandDuration : _collapseDuration)
            .SetEase(_expanded ? _expandEase : _collapseEase);
    }
}
