/*
 * Keeps a menu's open or closed state in one flag, changed through ToggleState and read through
 * IsExpanded. Timing, easing, scene references and the flag itself are registered by name in
 * Reflect. The item list is not, so it has to be filled at run time.
 */
#pragma once
// A menu whose items fan out from a collapse point and fold back into it.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

class UI_PopupMenu : public engine::Behaviour {
public:
    // Takes the items' parent's children and folds them without animation.
    void Awake() override;
    void ToggleState();
    bool IsExpanded() const { return _expanded; }

    static void Reflect(engine::TypeBuilder<UI_PopupMenu>& t) {
        t.Field("_itemSpacing", &UI_PopupMenu::_itemSpacing)
            .Field("_expandDuration", &UI_PopupMenu::_expandDuration)
            .Field("_expandEase", &UI_PopupMenu::_expandEase)
            .Field("_collapseDuration", &UI_PopupMenu::_collapseDuration)
            .Field("_collapseEase", &UI_PopupMenu::_collapseEase)
            .Field("_collapsePoint", &UI_PopupMenu::_collapsePoint)
            .Field("_itemsParent", &UI_PopupMenu::_itemsParent)
            .Field("_animate", &UI_PopupMenu::_animate)
            .Field("_expanded", &UI_PopupMenu::_expanded)
            .Method("ToggleState", &UI_PopupMenu::ToggleState);
    }

private:
    void MoveItems(bool animate);

    // A separate step for each axis; the default is 0 on x and 120 on y.
    glm::vec2 _itemSpacing{0, 120};
    float _expandDuration = 0.25f;
    engine::Ease _expandEase = engine::Ease::OutBack;
    float _collapseDuration = 0.2f;
    engine::Ease _collapseEase = engine::Ease::InQuad;
    engine::Ref<engine::RectTransform> _collapsePoint;
    engine::Ref<engine::RectTransform> _itemsParent;
    bool _animate = true;
    // Registered in Reflect too, so a saved value can replace this default.
    bool _expanded = false;
    // Left out of Reflect: these references are gathered at run time, not stored.
    std::vector<engine::Ref<engine::RectTransform>> _items;
};
