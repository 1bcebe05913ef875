/*
 * Both switches look the visual up by stat type, change it first and raise the event last, so
 * listeners run after the visual has been told.
 */
#include "shell/animation/BuffVisuals.h"

BuffVisual_Base* BuffVisualManager::Find(UnitStatType type) const {
    // Empty references in the list are skipped.
    for (const engine::Ref<BuffVisual_Base>& visual : _buffVisuals)
        if (visual && visual->Type == type) return visual.get();
    return nullptr;
}

void BuffVisualManager::Activate(UnitStatType type) {
    BuffVisual_Base* visual = Find(type);
    if (!visual) return;
    visual->Activate();
    BuffActivated.Raise(type);
}

void BuffVisualManager::Deactivate(UnitStatType type) {
    BuffVisual_Base* visual = Find(type);
    if (!visual) return;
    visual->Deactivate();
    BuffDeactivated.Raise(type);
}
