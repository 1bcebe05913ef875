#pragma once
// Fades and gates a whole UI subtree: its alpha multiplies every graphic
// below it, and it can make the subtree non-interactable or let pointers
// pass through. Groups nest multiplicatively until one ignores its parents.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // What the groups above (and on) an object say, walking up to the first
    // group that ignores its parents. Disabled groups don't count.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
