/*
 * Combines the canvas groups that act on an object by walking from it towards the top. Alphas
 * multiply, so 0.5 under 0.5 gives 0.25, while a single group that refuses interaction or raycasts
 * is enough to refuse it.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { _alpha = std::clamp(a, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            effect.alpha *= group->_alpha;
            effect.interactable = effect.interactable && group->_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
            stop = stop || group->_ignoreParentGroups;
        }
        // Tested after the object's whole component list, so other groups on the same object still
        // count whichever of them ignores its parents.
        if (stop) break;
    }
    return effect;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

}  // namespace engine
